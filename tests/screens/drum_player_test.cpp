// The drum player on its own: how it looks while it plays, the module
// chooser's list, choice and undo, and thresholds from places outside the
// sorted part of the table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "files/module_files.h"
#include "lamps/lamp_output.h"
#include "backends/level/make_level_input.h"
#include "platform/level_input.h"
#include "screens/screen_fixture.h"
#include "screens/sound/drum_player.h"
#include "support/headless_fixture.h"
#include "support/module_file_bytes.h"
#include "support/reference_png.h"
#include "support/sound_files.h"

namespace {

using screens::DrumPlayer;

// Clicks are screen coordinates in the fixture's layout, so a moved window or control breaks these
// scripts.
const std::string kRight = "click 125 285\n";
const std::string kChoose = "click 481 239\nwait 300\n";
// Rows count from 0 and are 16 pixels apart: Row(2) double-clicks at y 251, which is the third
// module while the list starts at 1.
std::string Row(int n) { return "dclick 350 " + std::to_string(219 + 16 * n) + "\nwait 300\n"; }
const std::string kChooserOk = "click 337 410\nwait 300\n", kChooserExit = "click 412 410\nwait 300\n";

class DrumPlayerTest : public test::light::ScreenTest {
 protected:
  // Five modules are stored with the first one current, so a test can tell a newly chosen module
  // from the one it began with.
  void SetUp() override {
    ScreenTest::SetUp();
    test::WriteFile(files::kWorkingModuleFile, test::ModuleFile({"Eins", "Zwei", "Drei", "Vier", "Fuenf"}));
    test::WriteFile(files::kCurrentModuleFile, test::ModuleFile({"Eins"}));
    test::WriteFile(files::kIndexFile, test::CountFile(5));
  }
  // The level input is installed globally, so it is taken out here to keep a test's tape from
  // reaching the next one.
  void TearDown() override {
    platform::InstallLevelInput(nullptr);
    ScreenTest::TearDown();
  }
  // Has to be called before Run, so that the input is in place when the player starts. A failed
  // assertion leaves only this helper, not the test that called it.
  void Music() {
    test::sound::Tape tape;
    tape.Silence(500).Thumps(40, 250);
    tape.Write("music.wav");
    std::string error;
    platform::InstallLevelInput(platform::MakeLevelInput("wav:music.wav", 1.0, error));
    ASSERT_TRUE(error.empty()) << error;
  }
  // The hook runs after Init and before the first scripted event, so a value it sets is not
  // overwritten by Init and holds for the whole script.
  std::unique_ptr<DrumPlayer> Run(const std::string& script, std::function<void(DrumPlayer&)> before = {}) {
    test::StartHeadless("wait 100\n" + script);
    auto player = std::make_unique<DrumPlayer>();
    player->Init();
    if (before) before(*player);
    test::RunUntilScriptEnds(*player);
    return player;
  }
};

TEST_F(DrumPlayerTest, LooksAsDrawnWhileItPlays) {
  files::LightModule lit = files::NewLightModule();
  lit.Name = "Eins";
  lit.Pattern.fill(1 + 4 + 16);  // lamps A, C and E on every step
  test::light::StoreAsModuleOne(lit);
  // The eighth thump starts at 500 + 7 * 250 = 2250 ms, 40 ms before the shot.
  Music();
  // Thumps from 500 ms every 250 ms; the shot falls while a beat is lit. A
  // thump's sums above 1275 keep the trace at the top of the chart.
  auto player = Run("at 600\n" + kRight + "at 2290\nshot playing.png\nend\n");
  EXPECT_EQ(player->DrumRunning, 1);
  EXPECT_EQ(player->Direction, "Rechts");
  EXPECT_GT(player->MarkerPos, 0);
  test::ExpectShotMatchesReference("playing.png", "drum_player_playing");
}

TEST_F(DrumPlayerTest, TheChooserListsTheModulesAndBlanksTheRestOfItsRows) {
  auto player = Run(kChoose + "shot chooser.png\nend\n");
  ASSERT_EQ(player->CurrentPage, 2);
  ASSERT_EQ(player->Pages[2].VSliders.size(), 1u);
  EXPECT_EQ(player->Pages[2].VSliders[0]->Range, 3) << "ChooserCount - 2";
  EXPECT_EQ(player->Chooser.ListTop, 1);
  EXPECT_EQ(player->Pages[2].HotAreas.size(), 11u);
  test::ExpectShotMatchesReference("chooser.png", "drum_player_chooser");
}

// A double click on a row already changes ModuleRecord, but the current module's file changes only
// with OK. The last case stops in between: the record is "Fuenf", the file still "Eins".
TEST_F(DrumPlayerTest, OkTakesTheChosenModuleAndExitUndoesTheRowsReads) {
  struct Case {
    std::string script;
    std::string current;  // the module of "Lampen.SST" afterwards
    std::string record;   // the player's ModuleRecord
    uint8_t page;
  } cases[] = {
      {kChoose + Row(2) + kChooserOk, "Drei", "Drei", 3},
      {kChoose + Row(2) + kChooserExit, "Eins", "Eins", 3},
      {kChoose + kChooserOk, "Eins", "Eins", 3},
      {kChoose + Row(7) + kChooserOk, "Eins", "Eins", 3},  // a blank row chooses nothing
      {kChoose + Row(4) + "shot chosen.png\n", "Eins", "Fuenf", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The first case leaves "Drei" in this file, so it is reset for each case.
    test::WriteFile(files::kCurrentModuleFile, test::ModuleFile({"Eins"}));
    auto player = Run(c.script + "end\n");
    EXPECT_EQ(test::light::ModuleRecordOf(files::kCurrentModuleFile).Name, c.current);
    EXPECT_EQ(player->ModuleRecord.Name, c.record);
    EXPECT_EQ(player->CurrentPage, c.page);
    platform::RemoveFrontEnd();
  }
}

// The values lie below and above the sorted places 1 to 99, including the smallest 16-bit number.
TEST_F(DrumPlayerTest, PlacesOutsideTheSortedPartStillGiveAThreshold) {
  for (int16_t hot : {int16_t(0), int16_t(-5), int16_t(30000), int16_t(-32768)}) {
    SCOPED_TRACE(hot);
    Music();
    // Each pass gets a fresh log, so beats of the previous place are not counted.
    std::remove("lamps.log");
    platform::OpenLampLog("lamps.log");
    // Between the click at 600 and the end at 3000, thumps start at 750, 1000 and so on up to
    // 3000, which makes ten.
    auto player = Run("at 600\n" + kRight + "at 3000\nend\n", [hot](DrumPlayer& p) { p.HotWert = hot; });
    // Writes of 0 turn the lamps off, so only the others count as beats.
    std::vector<test::light::LampWrite> beats;
    for (const auto& w : LampLog())
      if (w.byte != 0) beats.push_back(w);
    EXPECT_FALSE(beats.empty());
    EXPECT_LE(beats.size(), 10u) << "at most one beat for each thump";
    platform::RemoveFrontEnd();
  }
}

}  // namespace
