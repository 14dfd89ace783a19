// The pull-down menu bar: choosing with two clicks, switching between
// titles, closing, the menu file's failures, damaged files and a dragged
// window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/module.h"
#include "files/record_codec.h"
#include "platform/record_file.h"
#include "platform/surface.h"
#include "support/headless_fixture.h"
#include "ui/menu_bar.h"
#include "ui/menu_definition.h"
#include "ui/message_box_fixture.h"
#include "ui/window.h"

namespace {

// Menu window on page 3, client (100, 100)-(500, 300): the bar's titles are
// hit at (108, 80)-(148, 100) and (180, 80)-(220, 100); entry j of "Datei"
// at (103, 97 + 16j)-(196, 111 + 16j), the entry of "Hilfe" at
// (175, 113)-(236, 127).
ui::MenuDefinition TwoMenus() {
  ui::MenuDefinition d;
  d.MenuCount = 2;
  d.MenuX = {1, 10};
  d.MenuWidth = {10, 6};
  d.EntryCount = {3, 1};
  d.MenuText[0] = {"Datei", "Laden", "Speichern", "Ende"};
  d.MenuText[1] = {"Hilfe", "Info"};
  return d;
}

class MenuScreen : public test::RecordingModule {
 public:
  explicit MenuScreen(const ui::MenuDefinition& before = {}) {
    MenuDef = before;
    opened = ui::OpenMenuWindow(*this, 3, 100, 100, 500, 300, 11, 8, 3, 15, "Menue", "TEST");
  }
  void HandleCommand(const core::WidgetId& id) override {
    if (id == "NoEvent") return;
    commands.push_back(id);
    if (id == "QOR_Menue") choices.push_back(MenuChoice);
  }
  bool opened = false;
  std::vector<core::MenuPair> choices;
};

std::vector<uint8_t> Pixels(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels.push_back(platform::Screen().Pixel(x, y));
  return pixels;
}

using Choices = std::vector<core::MenuPair>;
using Commands = std::vector<std::string>;

class MenuBarTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  void SetUp() override { test::WriteSmallIconFile(); }
};

TEST_F(MenuBarTest, AnEntryIsChosenByTwoClicksAndAnotherClickMovesTheHighlight) {
  test::WriteMenuFile("TEST", TwoMenus());
  test::StartHeadless(
      "click 120 90\nwait 500\nshot open.png\n"
      "click 150 118\nwait 500\n"    // highlights "Laden"
      "click 150 135\nwait 500\nshot moved.png\n"  // moves it to "Speichern"
      "click 150 135\nwait 500\n");  // and chooses that
  MenuScreen m;
  const std::vector<uint8_t> screen = Pixels(0, 0, 639, 479);
  test::RunUntilScriptEnds(m);

  EXPECT_EQ(m.commands, (Commands{"QOR_Menue"}));
  EXPECT_EQ(m.choices, (Choices{{1, 3}}));
  EXPECT_EQ(m.MenuChoice, (core::MenuPair{0, 0}));
  const auto open = test::ReadShot("open.png");
  EXPECT_EQ(test::ShotColour(open, 190, 105), 11);  // the drop-down
  EXPECT_EQ(test::ShotColour(open, 100, 100), 0);   // its outline
  const auto moved = test::ReadShot("moved.png");
  EXPECT_EQ(test::ShotColour(moved, 190, 131), 1);   // highlight on "Speichern"
  EXPECT_EQ(test::ShotColour(moved, 190, 115), 11);  // "Laden" plain again
  EXPECT_EQ(Pixels(0, 0, 639, 479), screen);         // the drop-down is gone
}

TEST_F(MenuBarTest, ASecondTitleOpensItsMenuAtOnce) {
  test::WriteMenuFile("TEST", TwoMenus());
  test::StartHeadless(
      "click 120 90\nwait 500\nclick 190 90\nwait 500\nshot second.png\n"
      "click 200 118\nwait 500\nclick 200 118\nwait 500\n");
  MenuScreen m;
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.choices, (Choices{{2, 2}}));
  const auto second = test::ReadShot("second.png");
  EXPECT_EQ(test::ShotColour(second, 150, 150), 15);  // the first drop-down is closed
  EXPECT_EQ(test::ShotColour(second, 230, 105), 11);  // the second is open
}

TEST_F(MenuBarTest, AClickOutsideClosesTheMenuAndDeliversNothing) {
  test::WriteMenuFile("TEST", TwoMenus());
  test::StartHeadless(
      "click 120 90\nwait 500\nclick 400 250\nwait 500\n"  // outside the drop-down
      "click 150 135\nwait 500\n"                          // where an entry was
      "click 120 90\nwait 500\nclick 300 90\nwait 500\n"   // on the bar beside the titles
      "click 300 90\nwait 500\n");
  MenuScreen m;
  const std::vector<uint8_t> screen = Pixels(0, 0, 639, 479);
  test::RunUntilScriptEnds(m);
  EXPECT_TRUE(m.commands.empty());
  EXPECT_EQ(Pixels(0, 0, 639, 479), screen);  // no menu left open
}

TEST_F(MenuBarTest, AMissingMenuFileOffersToCreateIt) {
  struct Case {
    const char* script;
    bool created;
  } cases[] = {
      {"at 700\nshot question.png\nclick 400 250\n", false},  // "Ignorieren"
      {"at 700\nshot question.png\nkey 'x'\n", false},
      {"at 700\nshot question.png\nclick 240 250\nat 1500\nshot unreadable.png\nclick 320 250\n", true},  // "Ja"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::filesystem::remove("TEST.PDM");
    test::StartHeadless(c.script);
    MenuScreen m;
    EXPECT_TRUE(m.opened);
    EXPECT_TRUE(test::ShotShowsBoxLines(test::ReadShot("question.png"), "File not found", "Datei: TEST anlegen ?"));
    EXPECT_EQ(std::filesystem::exists("TEST.PDM"), c.created);
    EXPECT_EQ(platform::Screen().Pixel(300, 90), 14);  // the yellow bar is there either way
    if (c.created) {
      EXPECT_EQ(std::filesystem::file_size("TEST.PDM"), 0u);
      EXPECT_TRUE(
          test::ShotShowsBoxLines(test::ReadShot("unreadable.png"), "Disk read error", "Kann Datei nicht Lesen !"));
      EXPECT_EQ(m.MenuBarActive, 1);
    } else {
      EXPECT_EQ(m.MenuBarActive, 0);
    }
    EXPECT_EQ(m.MenuDef.MenuCount, 0);
  }
}

TEST_F(MenuBarTest, AFileWithoutTheRecordIsReportedAndTheOldDefinitionStays) {
  ui::MenuDefinition before;
  before.MenuCount = 1;
  before.MenuText[0][0] = "Alt";
  for (size_t records : {0, 1}) {
    SCOPED_TRACE(records);
    test::WriteFile("TEST.PDM", std::vector<uint8_t>(records * ui::kMenuDefBytes, 0));
    test::StartHeadless("at 700\nshot unreadable.png\nclick 320 250\n");
    MenuScreen m(before);
    EXPECT_TRUE(
        test::ShotShowsBoxLines(test::ReadShot("unreadable.png"), "Disk read error", "Kann Datei nicht Lesen !"));
    EXPECT_EQ(m.MenuBarActive, 1);
    EXPECT_EQ(m.MenuDef.MenuCount, 1);
    EXPECT_EQ(m.MenuDef.MenuText[0][0], "Alt");
    EXPECT_EQ(m.IoErrorText, "Disk read error");
  }
}

// The loader reads unchecked for a while; the caller's setting, whichever
// it was, is what holds afterwards.
TEST_F(MenuBarTest, LoadingPutsTheCallersIoCheckingBack) {
  test::WriteFile("TEST.PDM", std::vector<uint8_t>(2 * ui::kMenuDefBytes, 0));
  for (bool checking : {false, true}) {
    SCOPED_TRACE(checking);
    test::StartHeadless("");
    platform::SetIoChecking(checking);
    MenuScreen m;
    EXPECT_EQ(platform::IoChecking(), checking);
    platform::SetIoChecking(true);
  }
}

TEST_F(MenuBarTest, AFileClaimingMoreThanTheRecordHoldsIsCutToIt) {
  ui::MenuDefBytes bytes{};
  files::PutI16(bytes, 266, 200);  // MenuCount
  for (int m = 0; m < 5; ++m) {
    files::PutI16(bytes, 256 + 2 * m, 200);      // EntryCount
    bytes[268 + m] = 255;                        // MenuWidth
    files::PutU16(bytes, 273 + 2 * m, 0x0100);   // MenuX: only the low byte counts
    for (int j = 0; j < 10; ++j) {
      const size_t at = 283 + 710 * size_t(m) + 71 * size_t(j);
      bytes[at] = 255;
      for (size_t k = 1; k < 71; ++k) bytes[at + k] = 'A';
    }
  }
  std::vector<uint8_t> file(ui::kMenuDefBytes, 0);
  file.insert(file.end(), bytes.begin(), bytes.end());
  test::WriteFile("GROSS.PDM", file);
  // All titles stand at the bar's left end; the last entry of the first
  // menu is the ninth, hit around y = 195.
  test::StartHeadless("click 20 40\nwait 500\nclick 100 195\nwait 500\nclick 100 195\nwait 500\n");
  test::RecordingModule m;
  ASSERT_TRUE(ui::OpenMenuWindow(m, 2, 11, 49, 628, 468, 11, 8, 3, 15, "Gross", "GROSS"));
  EXPECT_EQ(m.MenuDef.MenuCount, 5);
  EXPECT_EQ(m.MenuDef.EntryCount[0], 9);
  EXPECT_EQ(m.MenuDef.MenuText[0][0].size(), 70u);
  const std::vector<uint8_t> screen = Pixels(0, 0, 639, 479);
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands.front(), "QOR_Menue");
  EXPECT_EQ(Pixels(0, 0, 639, 479), screen);
}

TEST_F(MenuBarTest, TitlesAndDropDownsFollowADraggedWindow) {
  test::WriteMenuFile("TEST", TwoMenus());
  // Dragged by (-50, +40); then "Datei" and "Speichern" where they now are.
  test::StartHeadless(
      "down 300 70\nwait 100\nmove 250 110\nwait 100\nup 250 110\nwait 500\n"
      "click 70 130\nwait 500\nclick 100 175\nwait 500\nclick 100 175\nwait 500\n");
  MenuScreen m;
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands, (Commands{"QOR_MoveWindows", "QOR_Menue"}));
  EXPECT_EQ(m.choices, (Choices{{1, 3}}));
}

}  // namespace
