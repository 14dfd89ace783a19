// The drum player in the real program, fed by audio files made here through
// --level wav:FILE: one step per kick-like thump in either direction, the
// scan before any start, the pointer that stops it, and odd or damaged
// audio files that must neither crash nor hang the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "e2e/show_run.h"
#include "support/shots.h"
#include "support/sound_files.h"

namespace {

namespace fs = std::filesystem;

// The main menu's drum icon opens the player; its keys lie on y 270..300.
const std::string kOpen = "wait 500\nclick 376 59\nwait 400\n";
const std::string kRight = "click 125 285\n", kLeft = "click 176 285\n", kScan = "click 279 285\n";
const std::string kExit = "click 339 285\n";
// The HotWert field's value box.
std::string TypeHotWert(const std::string& digits) {
  return "click 470 204\nwait 100\ntype \"" + digits + "\"\nkey enter\nwait 200\n";
}

using test::e2e::LampWrite;

class DrumPlayerRun : public test::e2e::ShowRun {
 protected:
  DrumPlayerRun() { StoreModule(test::e2e::StepNumberModule()); }

  test::RunResult RunOnMusic(const std::string& script) {
    return RunScript(script, {}, {"--level", "wav:" + Path("music.wav")});
  }

  std::vector<LampWrite> Beats() const {
    std::vector<LampWrite> beats;
    for (const LampWrite& w : LampLog())
      if (w.byte != 0) beats.push_back(w);
    return beats;
  }

  // One second of silence, then thumps four a second for twelve seconds.
  test::sound::Tape MusicTape() const {
    test::sound::Tape tape;
    tape.Silence(1000).Thumps(48, 250);
    tape.Write(Path("music.wav"));
    return tape;
  }
};

// Every beat comes within a few milliseconds of a thump's onset, one beat
// for each thump from the first one heard on.
void ExpectOneBeatPerThump(const std::vector<LampWrite>& beats, const std::vector<double>& onsets_ms,
                           double until_ms) {
  ASSERT_FALSE(beats.empty());
  auto first = std::find_if(onsets_ms.begin(), onsets_ms.end(), [&](double t) { return t + 25 > beats[0].at_ms; });
  ASSERT_NE(first, onsets_ms.end());
  size_t k = 0;
  for (auto onset = first; onset != onsets_ms.end() && *onset + 25 < until_ms; ++onset, ++k) {
    ASSERT_LT(k, beats.size()) << "no beat for the thump at " << *onset << " ms";
    EXPECT_GE(beats[k].at_ms, *onset) << "beat " << k;
    EXPECT_LE(beats[k].at_ms, *onset + 25) << "beat " << k;
  }
  EXPECT_EQ(k, beats.size()) << "one beat per thump, none between";
}

TEST_F(DrumPlayerRun, RechtsStepsUpOncePerThumpAndRoundAgain) {
  const test::sound::Tape tape = MusicTape();
  const test::RunResult r = RunOnMusic(kOpen + "at 1100\n" + kRight + "at 6000\n" + kExit + "wait 300\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<LampWrite> beats = Beats();
  ExpectOneBeatPerThump(beats, tape.onsets_ms, 6000);
  ASSERT_GE(beats.size(), 14u);
  for (size_t k = 0; k < beats.size(); ++k) EXPECT_EQ(beats[k].byte, int(k % 12) + 1) << "beat " << k;
  EXPECT_EQ(LampLog().back().byte, 0) << "the lamps were lit by nobody before, so EXIT leaves them dark";
}

TEST_F(DrumPlayerRun, LinksStartsAtElevenAndStepsDownToOneThenTwelve) {
  const test::sound::Tape tape = MusicTape();
  const test::RunResult r = RunOnMusic(kOpen + "at 1100\n" + kLeft + "at 6000\n" + kExit + "wait 300\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<LampWrite> beats = Beats();
  ExpectOneBeatPerThump(beats, tape.onsets_ms, 6000);
  ASSERT_GE(beats.size(), 14u);
  const int expected[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 12, 11, 10};
  for (size_t k = 0; k < 14; ++k) EXPECT_EQ(beats[k].byte, expected[k]) << "beat " << k;
}

TEST_F(DrumPlayerRun, ScanBeforeAnyStartPlaysStepTwelveOnEveryBeat) {
  const test::sound::Tape tape = MusicTape();
  const test::RunResult r = RunOnMusic(kOpen + "at 1100\n" + kScan + "at 4000\n" + kExit + "wait 300\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<LampWrite> beats = Beats();
  ExpectOneBeatPerThump(beats, tape.onsets_ms, 4000);
  for (const LampWrite& b : beats) EXPECT_EQ(b.byte, 12) << "at " << b.at_ms;
}

TEST_F(DrumPlayerRun, ThePointerMayWanderFivePixelsButNotSix) {
  MusicTape();
  // The click left the pointer at (125, 285).
  const test::RunResult r = RunOnMusic(kOpen + "at 1100\n" + kRight + "at 2500\nmove 130 285\nat 3000\nmove 130 290\n" +
                                "at 3500\nmove 125 280\nat 4000\nmove 131 285\nat 5000\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<LampWrite> beats = Beats();
  ASSERT_FALSE(beats.empty());
  EXPECT_GT(beats.back().at_ms, 3750) << "still playing after the moves by five";
  EXPECT_LT(beats.back().at_ms, 4000) << "stopped by the move by six";
  EXPECT_EQ(LampLog().back().byte, 0);
  EXPECT_LT(LampLog().back().at_ms, 4001);
}

// The right double click that darkens the screen starts the loop again
// while its button is still down; the drum plays on in the dark and after
// the picture is back.
TEST_F(DrumPlayerRun, ItPlaysOnUnderTheBlankerAndAfterIt) {
  MusicTape();
  const test::RunResult r = RunOnMusic(kOpen + "at 1100\n" + kRight + "at 4000\nrdclick 125 285\nat 6000\nshot dark.png\n" +
                                "at 8000\nrdclick 125 285\nat 11000\n" + kExit + "wait 300\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const platform::RgbImage dark = test::ReadShot(Path("dark.png"));
  EXPECT_EQ(std::count(dark.rgb.begin(), dark.rgb.end(), 0), long(dark.rgb.size())) << "blanked";
  const std::vector<LampWrite> beats = Beats();
  auto between = [&](double from_ms, double to_ms) {
    return std::count_if(beats.begin(), beats.end(), [&](const LampWrite& w) { return w.at_ms > from_ms && w.at_ms < to_ms; });
  };
  EXPECT_GE(between(4300, 7900), 12) << "four thumps a second in the dark";
  EXPECT_GE(between(8300, 10900), 8) << "and on once the picture is back";
}

TEST_F(DrumPlayerRun, AHotWertOfZeroTakesTheLoudestSum) {
  MusicTape();
  const test::RunResult r = RunOnMusic(kOpen + TypeHotWert("0") + "at 1400\n" + kRight + "at 4000\n" + kExit + "end\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Only sums as loud as the loudest one of the calibration beat: at most
  // one a thump, and some thumps reach it.
  const std::vector<LampWrite> beats = Beats();
  EXPECT_FALSE(beats.empty());
  EXPECT_LE(beats.size(), 12u);
}

TEST_F(DrumPlayerRun, OddAudioFilesNeitherCrashNorHang) {
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"an empty file", [] { test::sound::WriteWav("music.wav", 1, {}, 44100); }},
      {"stereo at 44.1 kHz", [] {
         test::sound::Tape tape(44100);
         tape.Silence(1000).Thumps(8, 250);
         std::vector<float> stereo;
         for (float s : tape.samples()) stereo.insert(stereo.end(), {s, -s});
         test::sound::WriteWav("music.wav", 2, stereo, 44100);
       }},
      {"three channels of 8-bit at 11025 Hz", [] {
         test::sound::Tape tape(11025);
         tape.Silence(1000).Thumps(8, 250);
         std::vector<float> three;
         for (float s : tape.samples()) three.insert(three.end(), {s, s, 0.0f});
         test::sound::WriteWav("music.wav", 3, three, 11025, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
       }},
      {"shorter than the show", [] {
         test::sound::Tape tape(8000);
         tape.Silence(100).Thumps(2, 100);
         tape.Write("music.wav");
       }},
      {"one sample", [] { test::sound::WriteWav("music.wav", 1, {1.0f}, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const test::RunResult r = RunOnMusic(kOpen + "at 1100\n" + kRight + "at 5000\n" + kExit + "end\n");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
  }
}

TEST_F(DrumPlayerRun, AFileThatIsNoAudioEndsTheStartWithOneLine) {
  std::ofstream("music.wav") << "RIFF but nothing a sound file holds";
  const test::RunResult r = RunOnMusic(kOpen + "end\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err.rfind("orvalux: wav: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("music.wav"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
