// The recorder's sound windows run in-process, where their state can be
// read: the analyser's settings, its sweep time and interval measurement,
// and the drum window's values and module chooser.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/level/make_level_input.h"
#include "files/module_files.h"
#include "lamps/lamp_output.h"
#include "platform/level_input.h"
#include "platform/logs.h"
#include "screens/screen_fixture.h"
#include "screens/video/video_recorder.h"
#include "support/headless_fixture.h"
#include "support/module_file_bytes.h"
#include "support/sound_files.h"
#include "ui/field.h"

namespace {

using screens::VideoRecorder;

// Keys count from 0, five to a row: Key(4) is the last of the first row at (545, 159), Key(5) the
// first of the second at (405, 182).
std::string Key(int n) {
  return "click " + std::to_string(405 + 35 * (n % 5)) + " " + std::to_string(159 + 23 * (n / 5)) + "\nwait 500\n";
}
const std::string kStart = "click 135 375\nwait 300\n", kMessen = "click 230 375\nwait 300\n",
                  kSetup = "click 545 375\nwait 300\n", kAnalyserClose = "click 88 80\nwait 300\n";
// These positions belong to the settings window, so kSetup has to come before them in a script.
const std::string kAmplitudePage = "click 340 219\nwait 300\n", kFrequencyPlus = "click 371 249\nwait 300\n",
                  kSettingsOk = "click 250 332\nwait 300\n";

// The level input and the lamp state outlive a single recorder, so the fixture sets them before
// each test and clears them afterwards.
class RecorderSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyAllShipped();
    test::WriteFile(files::kWorkingModuleFile, test::ModuleFile({"Eins", "Zwei", "Drei"}));
    test::WriteFile(files::kCurrentModuleFile, test::ModuleFile({"Eins"}));
    files::WriteModuleCount(3);
    lamps::ResetLampOutput();
    // The tape must be written before the level input is made, because the input is opened on that
    // file.
    test::sound::Tape tape;
    tape.Silence(1000).Tone(30000, 50, 0.8f).Write("music.wav");
    std::string error;
    platform::InstallLevelInput(platform::MakeLevelInput("wav:music.wav", 1.0, error));
  }
  void TearDown() override {
    platform::InstallLevelInput(nullptr);
    lamps::ResetLampOutput();
    platform::RemoveFrontEnd();
  }
  // The front end stays up after the script ends, so a test can still read pixels and draw on the
  // screen.
  std::unique_ptr<VideoRecorder> Run(const std::string& script) {
    test::StartHeadless("wait 1000\n" + script + "wait 300\nend\n");
    auto recorder = std::make_unique<VideoRecorder>();
    recorder->Init();
    test::RunUntilScriptEnds(*recorder);
    return recorder;
  }
  test::TempDir dir_;
};

TEST_F(RecorderSoundTest, TheAnalysersSettingsChangeTheFactorAndTheTimeBase) {
  auto r = Run(Key(4) + kSetup + kAmplitudePage + kFrequencyPlus + kSettingsOk);
  EXPECT_EQ(r->CurrentPage, 3) << "the analyser again";
  EXPECT_DOUBLE_EQ(r->Analyser.AnalFactor, 1.1);
  // One page on the amplitude slider raises the factor from 1.0 to 1.1, and 128 * 1.1 = 140.8
  // rounds to 141.
  EXPECT_EQ(r->Analyser.CalWert, 141) << "128 reading units at 1.1 pixels each";
  EXPECT_EQ(r->Analyser.AnalFreq, 50);

  // Closed and opened again: the values start afresh, the settings show them.
  r = Run(Key(4) + kSetup + kAmplitudePage + kSettingsOk + kAnalyserClose + Key(4) + kSetup);
  // The change and the reopening happen in one script on one recorder; a new recorder would start
  // at 1.0 anyway and prove nothing about reopening.
  EXPECT_DOUBLE_EQ(r->Analyser.AnalFactor, 1.0);
  EXPECT_EQ(r->Analyser.CalWert, 128);
  // The settings lie on page 2 above the analyser on page 3. These two checks stop the test before
  // the indexing below could go out of range.
  ASSERT_EQ(r->CurrentPage, 2);
  ASSERT_EQ(r->Pages[2].HSliders.size(), 2u);
  EXPECT_EQ(r->Pages[2].HSliders[0]->Position, 100);
  EXPECT_EQ(r->Pages[2].HSliders[0]->Range, 400);
  EXPECT_EQ(r->Pages[2].HSliders[1]->Position, 0);
  EXPECT_EQ(r->Pages[2].HSliders[1]->Range, 10000);
}

TEST_F(RecorderSoundTest, TheIntervalIsTheShareOfTheLastSweepBetweenTheTwoClicks) {
  // The sweep covers columns 113 to 591, a distance of 478. Clicks at 591 and 352 are 239 apart
  // and give half the sweep, although the second lies left of the first; two clicks on one column
  // give 0.
  struct Case {
    int x1, x2;
    double share;  // of SweepTime
  } cases[] = {{113, 591, 1.0}, {300, 300, 0.0}, {591, 352, 239.0 / 478}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + " to " + std::to_string(c.x2));
    // The clicks come far enough apart not to make a double click.
    auto r = Run(Key(4) + kStart + "wait 1000\nkey 'x'\nwait 300\n" + kMessen + "click " + std::to_string(c.x1) +
                 " 200\nwait 600\nclick " + std::to_string(c.x2) + " 200\nwait 300\n");
    ASSERT_EQ(r->CurrentPage, 2);
    // With a sweep time of 0 all three cases would expect 0 and could not be told apart; already 2
    // gives 2, 0 and 1.
    EXPECT_GT(r->Analyser.SweepTime, 1) << "some hundredths for 479 columns";
    // The recorder's own pixels are taken first, then the expected text is drawn over the same
    // place. If the area does not change, the recorder had shown exactly that number.
    const std::vector<uint8_t> shown = test::light::Pixels(130, 216, 320, 232);
    ui::ShowNumber(130, 220, 0, 3, 0, 11, "Zeit in 1/100 S: ", ui::RoundReal(r->Analyser.SweepTime * c.share), 4);
    EXPECT_EQ(test::light::Pixels(130, 216, 320, 232), shown);
    platform::RemoveFrontEnd();
  }
}

// The script leaves out kStart, so the two clicks span the full width but there is no sweep time
// to take a share of.
TEST_F(RecorderSoundTest, AnIntervalBeforeAnySweepIsZero) {
  auto r = Run(Key(4) + kMessen + "click 113 200\nwait 300\nclick 591 200\nwait 300\n");
  EXPECT_EQ(r->Analyser.SweepTime, 0);
  const std::vector<uint8_t> shown = test::light::Pixels(130, 216, 320, 232);
  ui::ShowNumber(130, 220, 0, 3, 0, 11, "Zeit in 1/100 S: ", 0, 4);
  EXPECT_EQ(test::light::Pixels(130, 216, 320, 232), shown);
}

// A sweep of about 5 s (10000 delay passes a column), the first one of the
// run, timed as it is at 10 o'clock and when midnight falls inside it.
TEST_F(RecorderSoundTest, ASweepAcrossMidnightTakesWhatItTook) {
  std::vector<int16_t> sweep_times;
  for (const char* clock_at_start : {"", "8639800"}) {  // 10:00:00.00, 23:59:58.00
    SCOPED_TRACE(clock_at_start);
    ::setenv("ORVALUX_TEST_CLOCK_AT_START", clock_at_start, 1);
    // The clock variable is set only around this call. The key comes at 7 s, after the first sweep
    // of about 5 s has ended, and stops the analyser.
    test::StartHeadless("at 7000\nkey 'x'\nwait 300\nend\n");
    ::unsetenv("ORVALUX_TEST_CLOCK_AT_START");
    auto r = std::make_unique<VideoRecorder>();
    r->Init();
    r->HandleCommand("Taste4");
    // Set after "Taste4", because opening the analyser starts its values afresh.
    r->Analyser.SetAnalFreq(9999);
    r->HandleCommand("StartAnalize");
    // Two seconds before midnight the clock stands at 8639800 of 8640000 hundredths, so a sweep of
    // 5 s ends in the new day. A plain difference of the two times of day would be 8640000 too
    // small.
    EXPECT_GT(r->Analyser.SweepTime, 450);
    sweep_times.push_back(r->Analyser.SweepTime);
    platform::RemoveFrontEnd();
  }
  EXPECT_EQ(sweep_times[1], sweep_times[0]);
}

TEST_F(RecorderSoundTest, TheDrumWindowOpensWithItsValuesAndTakesAChosenModule) {
  // Lamps are lit before the recorder runs, so the saved value differs from that of dark lamps.
  lamps::SetLamps(0x55);
  // The chooser's second row taken with "OK".
  auto r = Run(Key(5) + "click 330 177\nwait 300\ndclick 350 235\nwait 300\nclick 337 410\nwait 300\n");
  EXPECT_EQ(r->SavedLamps, 0x55);
  EXPECT_EQ(r->Drum.HotWert, 41);
  EXPECT_EQ(r->Drum.MinAn, 15);
  EXPECT_EQ(r->Drum.MinAus, 30);
  EXPECT_EQ(r->Drum.DrumRunning, 0);
  EXPECT_EQ(r->CurrentPage, 3);
  EXPECT_EQ(r->Drum.Chooser.ChooserCount, 3);
  // SetUp put "Eins" into this file, so "Zwei" shows that the choice reached the disk and not just
  // the window.
  EXPECT_EQ(test::light::ModuleRecordOf(files::kCurrentModuleFile).Name, "Zwei");
  const std::vector<uint8_t> shown = test::light::Pixels(106, 168, 344, 186);
  ui::ShowText(110, 173, 15, 3, 0, 11, "Modul Name: ", "Zwei", 13);
  EXPECT_EQ(test::light::Pixels(106, 168, 344, 186), shown);
}

}  // namespace
