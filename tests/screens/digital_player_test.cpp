// The digital player: the lamp log of a module played forward and backward
// with the offsets of the sliders, the stop by a click that the event loop
// then handles, the value boxes, the menu, editing the current module, and
// how it looks while a step is lit.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/module.h"
#include "files/light_module.h"
#include "files/module_files.h"
#include "lamps/lamp_output.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "screens/light/digital_player.h"
#include "screens/screen_fixture.h"
#include "support/headless_fixture.h"
#include "support/reference_png.h"
#include "ui/field.h"
#include "ui/window.h"

namespace {

using screens::DigitalPlayer;

// Where things are with the window where it opens: client (100, 200)-
// (400, 350), close button (100, 162)-(117, 180), the backward and forward
// icons (40 x 24 in the fixture) at (111, 316) and (168, 316); the sliders
// run from x 155 to 310, "-" and "+" 18 pixels each, at y 225 and 267.
const std::string kClose = "click 108 171\n";
const std::string kForward = "click 188 328\n";
const std::string kBackward = "click 131 328\n";
const std::string kAnTrackAfterThumb = "click 250 234\nwait 300\n";  // +10 from 0
const std::string kAusPlus = "click 301 276\nwait 300\n";            // +1
// The menu of the fixture: a title, then the same entry twice.
std::string MenuEntry(int menu, int entry) {
  const std::string title = menu == 1 ? "click 110 190\n" : "click 190 190\n";
  const std::string at = menu == 1 ? "120 " + std::to_string(204 + 16 * entry) : "200 220";
  return title + "wait 300\nclick " + at + "\nwait 600\nclick " + at + "\n";
}

constexpr std::array<uint8_t, 12> kPatterns{1, 2, 4, 8, 16, 32, 64, 128, 3, 5, 9, 17};

files::LightModule Module(int on_ms, int off_ms) {
  files::LightModule m = files::NewLightModule();
  m.Name = "Test";
  m.Pattern = kPatterns;
  m.OnTime.fill(uint16_t(on_ms));
  m.OffTime.fill(uint16_t(off_ms));
  return m;
}

// A step as the lamp log shows it: its pattern when it lights, then 0.
struct Step {
  int pattern;
  double lit_ms, dark_ms;
};

void ExpectSteps(const std::vector<test::light::LampWrite>& log, const std::vector<Step>& steps, double first_at_ms) {
  ASSERT_GE(log.size(), 2 * steps.size());
  EXPECT_NEAR(log[0].at_ms, first_at_ms, 0.5);
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE("step " + std::to_string(k + 1) + " played");
    const test::light::LampWrite& on = log[2 * k];
    const test::light::LampWrite& off = log[2 * k + 1];
    EXPECT_EQ(on.byte, steps[k].pattern);
    EXPECT_EQ(off.byte, 0);
    EXPECT_NEAR(off.at_ms - on.at_ms, steps[k].lit_ms, 0.5);
    if (2 * k + 2 < log.size()) {
      EXPECT_NEAR(log[2 * k + 2].at_ms - off.at_ms, steps[k].dark_ms, 0.5);
    }
  }
}

class DigitalPlayerTest : public test::light::ScreenTest {
 protected:
  std::unique_ptr<DigitalPlayer> Start(const std::string& script) {
    test::StartHeadless("wait 100\n" + script);
    auto player = std::make_unique<DigitalPlayer>();
    player->Init();
    return player;
  }
  std::unique_ptr<DigitalPlayer> Run(const std::string& script) {
    auto player = Start(script);
    test::RunUntilScriptEnds(*player);
    return player;
  }
};

TEST_F(DigitalPlayerTest, PlaysForwardEachStepLitForItsOnTimeAndDarkForItsOffTimePlusTheOffsets) {
  files::LightModule m = Module(0, 0);
  for (int s = 1; s <= 12; ++s) {
    m.OnTime[size_t(s - 1)] = uint16_t(100 + 10 * s);
    m.OffTime[size_t(s - 1)] = uint16_t(50 + 5 * s);
  }
  test::light::StoreAsModuleOne(m);
  // The play starts when the forward click is released, at 850 ms.
  auto player = Run(kAnTrackAfterThumb + kAusPlus + kForward + "wait 3500\nend\n");

  EXPECT_EQ(player->AnZeit, 10);
  EXPECT_EQ(player->AusZeit, 1);
  std::vector<Step> steps;
  for (int k = 0; k < 13; ++k) {
    const int s = k % 12 + 1;
    steps.push_back({kPatterns[size_t(s - 1)], 100 + 10.0 * s + 10, 50 + 5.0 * s + 1});
  }
  ExpectSteps(LampLog(), steps, 850);
}

TEST_F(DigitalPlayerTest, PlaysBackwardFromStepTwelve) {
  files::LightModule m = Module(100, 50);
  m.OnTime[11] = 300;
  test::light::StoreAsModuleOne(m);
  auto player = Run(kBackward + "wait 2500\nend\n");

  std::vector<Step> steps;
  for (int s : {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 12})
    steps.push_back({kPatterns[size_t(s - 1)], s == 12 ? 300.0 : 100.0, 50});
  ExpectSteps(LampLog(), steps, 150);
}

TEST_F(DigitalPlayerTest, AStepOfNoTimeIsStillWritten) {
  files::LightModule m = Module(100, 100);
  m.OnTime[1] = 0;
  m.OffTime[1] = 0;
  test::light::StoreAsModuleOne(m);
  Run(kForward + "wait 500\nend\n");
  ExpectSteps(LampLog(), {{1, 100, 100}, {2, 0, 0}, {4, 100, 100}}, 150);
}

TEST_F(DigitalPlayerTest, AClickStopsAfterItsStepAndIsThenHandledByTheLoop) {
  test::light::StoreAsModuleOne(Module(200, 100));
  // Playing from 150 ms: step 3 is lit from 750 to 950 and dark until 1050.
  // A right click in step 1 is dropped; the left click on the close button
  // in step 3 stops the play after that step and then closes the player.
  auto player = Start(kForward + "at 300\nrclick 250 250\nat 850\n" + kClose + "wait 2000\n");
  const std::vector<uint8_t> with_window = test::light::Pixels(0, 0, 639, 400);
  EXPECT_NO_THROW(player->RunEventLoop()) << "the player closed before the script ran out";

  EXPECT_EQ(player->QuitLoop, 1);
  EXPECT_EQ(lamps::GetLamps(), 0);
  ExpectSteps(LampLog(), {{1, 200, 100}, {2, 200, 100}, {4, 200, 100}}, 150);
  EXPECT_EQ(LampLog().size(), 6u) << "no step after the one the click fell in";
  EXPECT_NE(with_window, std::vector<uint8_t>(with_window.size(), 0));
  EXPECT_EQ(test::light::Pixels(0, 0, 639, 400), std::vector<uint8_t>(with_window.size(), 0)) << "the window is gone";
}

TEST_F(DigitalPlayerTest, TheSliderAtItsRightEndGivesFiveHundredShownInItsBox) {
  test::light::StoreAsModuleOne(Module(100, 100));
  std::string script;
  for (int i = 0; i < 52; ++i) script += "click 291 234\nwait 60\n";  // the track after the thumb, page by page
  auto player = Run(script);

  EXPECT_EQ(player->AnZeit, 500);
  EXPECT_EQ(player->AusZeit, 0);
  const core::Slider& slider = *player->Pages[4].HSliders[0];
  EXPECT_EQ(slider.Position, 500);
  EXPECT_EQ(slider.Thumb.x2, 292);  // right before the plus button
  const std::vector<uint8_t> shown = test::light::Pixels(324, 225, 364, 241);
  ui::ShowNumber(320, 229, 15, 8, 0, 7, "", 0, 4);
  EXPECT_NE(test::light::Pixels(324, 225, 364, 241), shown);
  ui::ShowNumber(320, 229, 15, 8, 0, 7, "", 500, 4);
  EXPECT_EQ(test::light::Pixels(324, 225, 364, 241), shown);
}

TEST_F(DigitalPlayerTest, TheMenuPlaysForwardOrBackwardOrCloses) {
  struct Case {
    int entry;
    int first_pattern;  // 0: nothing played
  } cases[] = {{1, kPatterns[0]}, {2, kPatterns[11]}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.entry));
    std::filesystem::remove("lamps.log");
    platform::OpenLampLog("lamps.log");
    test::light::StoreAsModuleOne(Module(100, 100));
    // Playing is stopped by the click on the close button, which then closes.
    auto player = Start(MenuEntry(1, c.entry) + "wait 1000\n" + kClose + "wait 2000\n");
    EXPECT_NO_THROW(player->RunEventLoop());
    const std::vector<test::light::LampWrite> log = LampLog();
    if (c.first_pattern == 0) {
      EXPECT_TRUE(log.empty());
    } else {
      ASSERT_FALSE(log.empty());
      EXPECT_EQ(log[0].byte, c.first_pattern);
      EXPECT_EQ(log.back().byte, 0);
    }
    platform::RemoveFrontEnd();
  }
}

TEST_F(DigitalPlayerTest, TheMenuEditsTheCurrentModuleAndStoresIt) {
  test::light::StoreAsModuleOne(Module(100, 100));
  // In the editor: lamp 1 of step 1 on, the name "Neu", close.
  auto player = Start(MenuEntry(2, 1) + "wait 500\nclick 117 107\nwait 300\n" +
                      "click 240 404\nwait 100\ntype \"Neu\"\nkey enter\nwait 300\nclick 108 80\nwait 500\n");
  const std::vector<uint8_t> before = test::light::Pixels(0, 0, 639, 479);
  test::RunUntilScriptEnds(*player);

  const files::LightModule stored = test::light::ModuleRecordOf(files::kWorkingModuleFile, 1);
  EXPECT_EQ(stored.Name, "Neu");
  EXPECT_EQ(stored.Number, 1);
  EXPECT_EQ(stored.Matrix[0][0], 1);
  EXPECT_EQ(stored.Pattern[0], 1);  // recomputed from the cells by the editor
  EXPECT_EQ(test::light::ModuleRecordOf(files::kCurrentModuleFile).Name, "Neu");
  EXPECT_EQ(player->ModuleRecord.Name, "Neu");
  EXPECT_EQ(player->QuitLoop, 0);
  EXPECT_EQ(test::light::Pixels(0, 0, 639, 479), before) << "the player shows again as it was";
}

// Current before a collection was loaded, the module names no record: the
// edit is kept as the next module rather than lost.
TEST_F(DigitalPlayerTest, AnEditOfAModuleWithoutARecordIsStoredAsANewModule) {
  test::light::StoreAsModuleOne(Module(100, 100));
  files::DetachCurrentModule();
  auto player = Start(MenuEntry(2, 1) + "wait 500\nclick 117 107\nwait 300\n" +
                      "click 240 404\nwait 100\ntype \"Neu\"\nkey enter\nwait 300\nclick 108 80\nwait 500\n");
  test::RunUntilScriptEnds(*player);

  EXPECT_EQ(files::ReadModuleCount(), 2);
  EXPECT_EQ(test::light::ModuleRecordOf(files::kWorkingModuleFile, 1).Name, "Test");
  const files::LightModule stored = test::light::ModuleRecordOf(files::kWorkingModuleFile, 2);
  EXPECT_EQ(stored.Name, "Neu");
  EXPECT_EQ(stored.Number, 2);
  EXPECT_EQ(stored.Matrix[0][0], 1);
  EXPECT_EQ(test::light::ModuleRecordOf(files::kCurrentModuleFile).Number, 2);
}

TEST_F(DigitalPlayerTest, WhatItDrawsFollowsADraggedWindow) {
  test::light::StoreAsModuleOne(Module(300, 100));
  // Dragged by (50, 50); the AN slider's track and the forward icon are hit
  // at their new places. The play starts at 1100 ms; "end" falls in step 1.
  auto player = Run("down 250 171\nwait 100\nmove 300 221\nwait 100\nup 300 221\nwait 100\n"
                    "click 300 284\nwait 300\nclick 238 378\nwait 150\nend\n");
  const ui::Offset moved = ui::WindowOffset(*player, 4);
  ASSERT_EQ(moved.dx, 50);
  ASSERT_EQ(moved.dy, 50);
  EXPECT_EQ(player->AnZeit, 10);
  EXPECT_EQ(lamps::GetLamps(), kPatterns[0]);
  // The lower half of mark 1 is lit, mark 2 is dark.
  EXPECT_EQ(platform::Screen().Pixel(384 + 50 + 3, 293 + 50 + 6), 12);
  EXPECT_EQ(platform::Screen().Pixel(384 + 50 + 3, 286 + 50 + 6), 8);
  const std::vector<uint8_t> shown = test::light::Pixels(374, 275, 414, 291);
  ui::ShowNumber(370, 279, 15, 8, 0, 7, "", 10, 4);
  EXPECT_EQ(test::light::Pixels(374, 275, 414, 291), shown);
}

TEST_F(DigitalPlayerTest, LooksAsDrawnWhileAStepIsLit) {
  files::LightModule m = Module(300, 100);
  m.Pattern[2] = 1 + 4 + 16;  // lamps A, C and E
  test::light::StoreAsModuleOne(m);
  // Steps of 310 + 101 ms from 850: step 3 is lit from 1674 to 1984.
  Run(kAnTrackAfterThumb + kAusPlus + kForward + "at 1800\nshot lit.png\nend\n");
  test::ExpectShotMatchesReference("lit.png", "digital_player_step_lit");
}

}  // namespace
