// The video recorder's sound windows in the real program, fed by audio files
// made here through --level wav:FILE: the analyser's sweep, the drum window
// restarting at step 1 and playing on under the blanker, and the video and
// cassette scans read back from the working list they write.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/show_run.h"
#include "files/video_entry.h"
#include "files/video_list.h"
#include "platform/png_file.h"
#include "support/reference_png.h"
#include "support/shots.h"
#include "support/sound_files.h"

namespace {

using test::e2e::LampWrite;

// With the main menu and the recorder where they open.
const std::string kVideoRec = "wait 300\nclick 470 59\nwait 1000\n";
std::string Key(int n) {
  return "click " + std::to_string(405 + 35 * (n % 5)) + " " + std::to_string(159 + 23 * (n / 5)) + "\nwait 500\n";
}
const std::string kEject = "click 362 160\nwait 800\n";
const std::string kScaner = "click 422 204\nwait 1000\nclick 240 250\nwait 500\n";  // and "Ja"

class RecorderSoundRun : public test::e2e::ShowRun {
 protected:
  RecorderSoundRun() { StoreModule(test::e2e::StepNumberModule()); }
  void RunOn(const std::string& script) { Run(script, {}, {"--level", "wav:" + Path("music.wav")}); }

  std::vector<files::VideoEntry> WorkingList() const {
    const std::vector<uint8_t> vid = Read(files::kWorkingListFile), idx = Read(files::kWorkingListIndexFile);
    EXPECT_GE(idx.size(), 4u);
    const int count = idx.size() >= 4 ? int16_t(idx[2] | idx[3] << 8) : 0;
    std::vector<files::VideoEntry> entries;
    for (int k = 1; k <= count; ++k) {
      files::VideoEntryBytes b{};
      const size_t at = size_t(k) * files::kVideoEntryBytes;
      if (vid.size() < at + b.size()) {
        ADD_FAILURE() << "no record " << k;
        break;
      }
      std::copy_n(vid.begin() + long(at), b.size(), b.begin());
      entries.push_back(files::DecodeVideoEntry(b));
    }
    return entries;
  }
};

// ---- The analyser -----------------------------------------------------------------

// Whether the trace area shows the trace (colour 10) away from the zero line.
bool ShowsExcursion(const platform::RgbImage& shot) {
  for (int y = 97; y <= 347; ++y) {
    if (y > 230 && y < 270) continue;
    for (int x = 113; x <= 593; ++x) {
      const size_t i = (size_t(y) * size_t(shot.width) + size_t(x)) * 3;
      if (shot.rgb[i] == 85 && shot.rgb[i + 1] == 255 && shot.rgb[i + 2] == 85) return true;
    }
  }
  return false;
}

TEST_F(RecorderSoundRun, TheAnalysersSweepShowsABurstWhereTheFileHasOne) {
  // START at 2.5 s; a 50 Hz tone from 3 s to 4 s; the key at 3.5 s ends it.
  const std::string script = kVideoRec + Key(4) + "at 2450\nclick 135 375\nat 3500\nkey 'x'\nwait 100\nshot sweep.png\n" +
                             "at 3700\nshot after.png\nend\n";
  test::sound::Tape burst;
  burst.Silence(3000).Tone(1000, 50, 0.8f).Silence(1000);
  burst.Write(Path("music.wav"));
  RunOn(script);
  const platform::RgbImage shot = test::ReadShot(Path("sweep.png"));
  EXPECT_TRUE(ShowsExcursion(shot));
  test::ExpectMatchesReference(shot, "recorder_analyser_burst");
  EXPECT_EQ(test::ReadShot(Path("after.png")).rgb, shot.rgb) << "the key ended the sweep";

  test::sound::Tape silence;
  silence.Silence(5000);
  silence.Write(Path("music.wav"));
  RunOn(script);
  EXPECT_FALSE(ShowsExcursion(test::ReadShot(Path("sweep.png")))) << "silence draws the zero line only";
}

// ---- The drum window ----------------------------------------------------------------

TEST_F(RecorderSoundRun, TheDrumRestartsAtStepOneAndPlaysOnUnderTheBlanker) {
  test::sound::Tape tape;
  tape.Silence(2000).Thumps(120, 250);
  tape.Write(Path("music.wav"));
  // START at 2.5 s; AusMin's "+" at 6 s stops the drum, sets 31 and starts
  // it again; right double clicks at 9 s and 13 s darken the screen and
  // bring it back; EXIT at 17 s.
  RunOn(kVideoRec + Key(5) + "at 2450\nclick 141 330\nat 6000\nclick 291 269\nat 9000\nrdclick 500 420\n" +
        "at 11000\nshot dark.png\nat 13000\nrdclick 500 420\nat 15000\nshot back.png\nat 17000\nclick 308 330\n" +
        "wait 300\nend\n");
  // The beats between the clicks that stopped the drum (the double clicks'
  // second presses end it).
  const double stops_ms[] = {6000, 9150, 13150, 1e9};
  std::vector<std::vector<int>> runs(4);
  for (const LampWrite& w : LampLog())
    if (w.byte != 0) runs[size_t(std::upper_bound(std::begin(stops_ms), std::end(stops_ms), w.at_ms) - stops_ms)].push_back(w.byte);
  for (size_t r = 0; r < runs.size(); ++r) {
    SCOPED_TRACE("run " + std::to_string(r));
    EXPECT_GE(runs[r].size(), 8u) << "four thumps a second for a few seconds";
    for (size_t k = 0; k < runs[r].size(); ++k) EXPECT_EQ(runs[r][k], int(k % 12) + 1) << "beat " << k;
  }
  const platform::RgbImage dark = test::ReadShot(Path("dark.png"));
  EXPECT_EQ(std::count(dark.rgb.begin(), dark.rgb.end(), 0), long(dark.rgb.size())) << "blanked";
  EXPECT_NE(test::ReadShot(Path("back.png")).rgb, dark.rgb);
  EXPECT_EQ(LampLog().back().byte, 0);
}

// ---- The tape scans -----------------------------------------------------------------

TEST_F(RecorderSoundRun, TheVideoScanTimesEachSongBetweenThePresses) {
  test::sound::Tape().Silence(100).Write(Path("music.wav"));
  // START at 5 s, NEXT at 15 s and 30 s, STOP at 45 s (each on release).
  RunOn(kVideoRec + kEject + kScaner + "at 4950\nclick 141 280\nat 14950\nclick 224 280\nat 29950\nclick 224 280\n" +
        "at 44950\nclick 308 280\nwait 500\nend\n");
  const std::vector<files::VideoEntry> list = WorkingList();
  ASSERT_EQ(list.size(), 3u);
  const int32_t expected[] = {950, 1480, 1480};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(list[k].Name, "SCANVID");
    EXPECT_EQ(list[k].PlayTime, expected[k]) << "entry " << k + 1;
    EXPECT_EQ(list[k].AnZeit, 25);
    EXPECT_EQ(list[k].TaktPause, 44);
    EXPECT_EQ(list[k].Pattern, (std::array<uint8_t, files::kSteps>{}));
  }
}

TEST_F(RecorderSoundRun, AVideoScanStartedAgainOrStoppedEarlyKeepsOnlyWhatItTimed) {
  test::sound::Tape().Silence(100).Write(Path("music.wav"));
  struct Case {
    const char* what;
    std::string presses;
    std::vector<int32_t> play_times;
  } cases[] = {
      // STOP before the first NEXT: the one song so far.
      {"stopped before NEXT", "at 4950\nclick 141 280\nat 9950\nclick 308 280\n", {450}},
      // START again drops what came before and counts from 1.
      {"started again", "at 4950\nclick 141 280\nat 9950\nclick 224 280\nat 14950\nclick 141 280\n"
                        "at 19950\nclick 308 280\n", {450}},
      // NEXT and STOP before START do nothing: the list stays empty.
      {"no START", "at 4950\nclick 224 280\nat 9950\nclick 308 280\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunOn(kVideoRec + kEject + kScaner + c.presses + "wait 500\nend\n");
    std::vector<int32_t> times;
    for (const files::VideoEntry& e : WorkingList()) times.push_back(e.PlayTime);
    EXPECT_EQ(times, c.play_times);
  }
}

TEST_F(RecorderSoundRun, TheCassetteScanSplitsTheTapeIntoPausesAndTitles) {
  // 5 s of silence, 60 s of music, 4 s of silence, music; the scan starts
  // at 3 s and is stopped at 75 s.
  test::sound::Tape tape(11025);
  tape.Silence(5000).Noise(60000).Silence(4000).Noise(11000, 0.5f, 11);
  tape.Write(Path("music.wav"));
  RunOn(kVideoRec + kEject + Key(6) + "at 2950\nclick 141 312\nat 75000\nclick 308 312\nwait 500\nshot cas.png\n"
                                      "end\n");
  const std::vector<files::VideoEntry> list = WorkingList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Name, "PAUSE");
  EXPECT_NEAR(list[0].PlayTime, 200, 2);
  EXPECT_EQ(list[1].Name, "Titel");
  EXPECT_NEAR(list[1].PlayTime, 6000, 2) << "to the first steady pair of the silence";
  EXPECT_EQ(list[2].Name, "PAUSE");
  EXPECT_NEAR(list[2].PlayTime, 400, 2);
  test::ExpectMatchesReference(test::ReadShot(Path("cas.png")), "recorder_cassette_scan");
}

TEST_F(RecorderSoundRun, ACassetteScanOfSilenceMakesNoEntryAndClosingItStopsIt) {
  test::sound::Tape().Silence(20000).Write(Path("music.wav"));
  // Closed by its close box while it listens: the recorder takes clicks
  // again (the eject opens the slot: "INPUT A VIDEO").
  RunOn(kVideoRec + kEject + Key(6) + "at 2950\nclick 141 312\nat 6000\nclick 108 121\nwait 500\n" + kEject +
        "shot open.png\nend\n");
  EXPECT_TRUE(WorkingList().empty());
  const platform::RgbImage open = test::ReadShot(Path("open.png"));
  const size_t at = (size_t(185) * size_t(open.width) + 200) * 3;
  EXPECT_EQ(open.rgb[at], 255) << "the open slot's white";
}

}  // namespace
