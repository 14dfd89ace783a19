// The event loop: which widget an event reaches, and what the loop sends
// when none does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/module.h"
#include "files/light_module.h"
#include "files/module_files.h"
#include "files/user_palette.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/png_file.h"
#include "platform/record_file.h"
#include "platform/surface.h"
#include "support/headless_fixture.h"
#include "ui/button.h"
#include "ui/field.h"

namespace {

using test::RecordingModule;
using Commands = std::vector<std::string>;

// A recording screen with one open page (4) and its two title-bar buttons.
class PageModule : public RecordingModule {
 public:
  // Puts the two title-bar buttons at y 382 to 400, x 300 to 317 and 383 to 400, clear of the
  // points the tests here click.
  PageModule() { OpenPage(4, 300, 400, 400); }
};

class EventLoopTest : public ::testing::Test {
 protected:
  test::TempDir dir;
};

// The release at 500, 300 is far outside the button and still fires it. The first picture is taken
// between press and release, the second after both.
TEST_F(EventLoopTest, ButtonFiresOnReleaseAnywhereAndShowsItsPressWhileHeld) {
  test::StartHeadless("down 110 110\nwait 20\nshot held.png\nwait 100\nup 500 300\nwait 20\nshot after.png\n");
  PageModule m;
  ui::AddButton(m, 100, 100, 200, 130, 15, 8, 7, 0, 1, 0, 30, "Knopf", "Press");
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands, (Commands{"Press"}));

  platform::RgbImage held, after;
  std::string error;
  ASSERT_TRUE(platform::ReadPng("held.png", held, error)) << error;
  ASSERT_TRUE(platform::ReadPng("after.png", after, error)) << error;
  auto at = [](const platform::RgbImage& image, int x, int y) { return image.rgb[(y * image.width + x) * 3]; };
  EXPECT_EQ(at(held, 150, 101), platform::Screen().Shown(8).r);   // top bevel dark while held
  EXPECT_EQ(at(after, 150, 101), platform::Screen().Shown(15).r); // raised again after the release
}

TEST_F(EventLoopTest, FirstButtonUnderThePointerEndsTheScanEvenWhenItsTriggerDoesNotMatch) {
  test::StartHeadless("click 110 110\nrclick 110 110\n");
  PageModule m;
  ui::AddButton(m, 100, 100, 200, 130, 15, 8, 7, 0, 1, 0, 20, "", "RightOnly");
  ui::AddButton(m, 100, 100, 200, 130, 15, 8, 7, 0, 1, 0, 30, "", "Behind");
  test::RunUntilScriptEnds(m);
  // The left click matches only the button behind, which never sees it; the
  // right click fires the first one, whose press feedback takes its release.
  EXPECT_EQ(m.commands, (Commands{"NoEvent", "NoEvent", "RightOnly"}));
}

// Trigger 30 does not take the right button, so the press and the release each go unanswered and
// send one "NoEvent".
TEST_F(EventLoopTest, RightClickOnALeftButtonDoesNothing) {
  test::StartHeadless("rclick 110 110\n");
  PageModule m;
  ui::AddButton(m, 100, 100, 200, 130, 15, 8, 7, 0, 1, 0, 30, "", "Left");
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands, (Commands{"NoEvent", "NoEvent"}));
}

// Unlike a button, a hot area whose trigger does not match lets the scan go on, so two areas can
// share a place. A hot area fires on the press; the release then sends "NoEvent".
TEST_F(EventLoopTest, OverlappingHotAreasAnswerDifferentButtons) {
  test::StartHeadless("click 50 50\nrclick 50 50\n");
  PageModule m;
  ui::AddHotArea(m, 0, 0, 100, 100, 10, "Left");
  ui::AddHotArea(m, 0, 0, 100, 100, 20, "Right");
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands, (Commands{"Left", "NoEvent", "Right", "NoEvent"}));
}

// An area from 0 to 100 covers 0 to 99: the click at x 100 misses and the one at 99, 99 hits.
TEST_F(EventLoopTest, HitTestsExcludeTheRightAndBottomEdges) {
  test::StartHeadless("click 100 50\nclick 99 99\n");
  PageModule m;
  ui::AddHotArea(m, 0, 0, 100, 100, 10, "Area");
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands, (Commands{"NoEvent", "NoEvent", "Area", "NoEvent"}));
}

TEST_F(EventLoopTest, AMoveIsAnEventAndSendsNoEvent) {
  test::StartHeadless("move 10 10\n");
  PageModule m;
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands, (Commands{"NoEvent"}));
}

TEST_F(EventLoopTest, EmptyScreenStillDeliversKeysAndAnswersMouseEvents) {
  test::StartHeadless("key 'a'\nclick 5 5\n");
  RecordingModule m;  // no page at all
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands, (Commands{"QOR_Key", "NoEvent", "NoEvent"}));
}

// Reads the key on "QOR_Key"; keys typed meanwhile are discarded by the loop.
class KeyReader : public PageModule {
 public:
  std::vector<int> keys;
  void HandleCommand(const core::WidgetId& id) override {
    PageModule::HandleCommand(id);
    if (id != "QOR_Key") return;
    keys.push_back(platform::ReadKey());
    // If the loop kept this key, a third "QOR_Key" would follow and 'z' would be in keys.
    platform::FeedKey('z');  // typed while the handler runs
  }
};

TEST_F(EventLoopTest, KeysArriveAtOnceAndKeysTypedDuringTheHandlerAreDiscarded) {
  test::StartHeadless("wait 100\nkey 'a'\nwait 100\nkey enter\n");
  KeyReader m;
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.keys, (std::vector<int>{'a', 13}));
  EXPECT_EQ(m.commands, (Commands{"QOR_Key", "QOR_Key"}));
}

// A handler that stores a left click once, as a player stopped by a click does.
class PendingSetter : public PageModule {
 public:
  void HandleCommand(const core::WidgetId& id) override {
    PageModule::HandleCommand(id);
    // stored_ stops the chain: the replayed click fires "Stop" again, and without the flag each
    // run would store another.
    if (id == "Stop" && !stored_) {
      stored_ = true;
      PendingEvent = core::event::kLeftClick;
    }
  }

 private:
  bool stored_ = false;
};

// The first "Stop" comes from the press, the second from the stored click, and "NoEvent" from the
// release, which waits until the stored event has been handled.
TEST_F(EventLoopTest, APendingEventIsHandledAsTheNextPassesEvent) {
  test::StartHeadless("click 50 50\n");
  PendingSetter m;
  ui::AddHotArea(m, 0, 0, 100, 100, 10, "Stop");
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands, (Commands{"Stop", "Stop", "NoEvent"}));
}

TEST_F(EventLoopTest, DoubleClickingATileSelectsItsModule) {
  // Three modules in the working file; the third is chosen.
  platform::RecordFile mod;
  mod.Assign(files::kWorkingModuleFile);
  mod.Rewrite(files::kLightModuleBytes);
  for (int k = 0; k <= 3; ++k) {
    files::LightModule module = files::NewLightModule();
    module.Name = "Mod" + std::to_string(k);
    module.Number = int16_t(k);
    mod.Write(files::EncodeLightModule(module));
  }
  mod.Close();
  // Emptied first, so the "Mod3" read back at the end can only come from the double click.
  test::WriteFile(files::kCurrentModuleFile, {});

  // The wait keeps the single click apart from the double one. The single click sends two
  // "NoEvent"; the double click adds two more for its first press and release, then "Seq_3" for
  // the second press and "NoEvent" for the last release. The point 300, 105 lies in tile 3, which
  // spans x 295 to 340 and y 100 to 130.
  test::StartHeadless("click 300 105\nwait 500\ndclick 300 105\n");
  PageModule m;
  for (int k = 1; k <= 3; ++k) {
    auto tile = std::make_unique<core::Tile>();
    *tile = {int16_t(100 * k - 5), 100, int16_t(100 * k + 40), 130, int16_t(k), "", "Seq_" + std::to_string(k)};
    m.Pages[4].Tiles.push_back(std::move(tile));
  }
  test::RunUntilScriptEnds(m);

  EXPECT_EQ(m.commands, (Commands{"NoEvent", "NoEvent", "NoEvent", "NoEvent", "Seq_3", "NoEvent"}));
  ASSERT_NE(m.SelectedTile, nullptr);
  EXPECT_EQ(m.SelectedTile->Id, "Seq_3");
  EXPECT_EQ(m.ModuleRecord.Name, "Mod3");
  EXPECT_EQ(files::ReadCurrentModule().Name, "Mod3");
  // One pixel up and left of the tile's corner at 295, 100, as the frame runs outside the tile.
  EXPECT_EQ(platform::GetPixel(294, 99), 12);  // the highlight frame
}

// The expected colours come from the palette file, i * 4 for entry i, at most 60 and so within the
// 6-bit range of a VGA colour register. The first right double click blacks the screen out, the
// second restores it.
TEST_F(EventLoopTest, BlankerBlacksOutAndRestoresTheUserPalette) {
  files::UserPalette palette;
  for (int i = 0; i < 16; ++i) palette.red[i] = palette.green[i] = palette.blue[i] = uint8_t(i * 4);
  files::WritePaletteFile(files::kUserPaletteFile, palette);

  test::StartHeadless("rdclick 10 10\nwait 100\nshot dark.png\nwait 500\nrdclick 10 10\n");
  PageModule m;
  m.BlankerEnabled = 1;
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(std::count(m.commands.begin(), m.commands.end(), "Blanker"), 2);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(platform::Screen().Dac(i).red, i * 4);

  platform::RgbImage dark;
  std::string error;
  ASSERT_TRUE(platform::ReadPng("dark.png", dark, error)) << error;
  EXPECT_TRUE(std::all_of(dark.rgb.begin(), dark.rgb.end(), [](uint8_t v) { return v == 0; }));
}

TEST_F(EventLoopTest, WithoutTheBlankerARightDoubleClickIsAnOrdinaryEvent) {
  test::StartHeadless("rdclick 10 10\n");
  PageModule m;
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(std::count(m.commands.begin(), m.commands.end(), "Blanker"), 0);
  EXPECT_EQ(m.commands.front(), "NoEvent");
}

// Page 4 is current and the title bar under the pointer belongs to page 3, whose coordinates are
// set by hand without opening it. Only the first command, from the press, is checked.
TEST_F(EventLoopTest, TitleBarsOfOtherPagesSendMoveWindowsWithoutDragging) {
  test::StartHeadless("down 150 20\nwait 100\nup 150 20\n");
  PageModule m;  // current page 4
  m.Pages[3].TitleBar = {100, 10, 200, 30};
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands.front(), "QOR_MoveWindows");
}

// Starts a nested screen that uses page 4 too.
class Launcher : public PageModule {
 public:
  // -1 cannot be a page, so the 0 expected later proves that the nested screen was built.
  int nested_page_at_start = -1;
  void HandleCommand(const core::WidgetId& id) override;
};

class Nested : public RecordingModule {
 public:
  explicit Nested(int* page_at_start) { *page_at_start = CurrentPage; }
  void Setup() override { OpenPage(4, 10, 30, 100); }
  void HandleCommand(const core::WidgetId& id) override {
    RecordingModule::HandleCommand(id);
    if (id == "QOR_Ende4") {
      // QuitLoop is the nested screen's own, so the launcher's loop goes on after this one ends.
      ClosePage(4);
      QuitLoop = 1;
    }
  }
};

// Defined after Nested because RunModule needs the complete type. It returns once the nested loop
// ends, and the launcher then carries on.
void Launcher::HandleCommand(const core::WidgetId& id) {
  PageModule::HandleCommand(id);
  if (id == "Go") core::RunModule<Nested>(&nested_page_at_start);
}

// The click at 15, 20 falls on the nested screen's close button, x 10 to 27 and y 12 to 30. The
// last click reaches "Go" again and starts a second nested screen.
TEST_F(EventLoopTest, ANestedScreenHasPagesOfItsOwnAndEndsWithNoPage) {
  test::StartHeadless("click 50 50\nwait 100\nclick 15 20\nwait 100\nclick 50 50\n");
  Launcher m;
  ui::AddHotArea(m, 40, 40, 60, 60, 10, "Go");
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.nested_page_at_start, 0);
  // The launcher's page 4 (with "Go") is untouched and fires again.
  EXPECT_EQ(std::count(m.commands.begin(), m.commands.end(), "Go"), 2);
  EXPECT_EQ(m.CurrentPage, 4);
  EXPECT_EQ(m.Pages[4].HotAreas.size(), 1u);
}

TEST(PageTest, ClosingPageOneFreesItsWidgetsAndRestoresNothing) {
  test::TempDir dir;
  test::StartHeadless("");
  RecordingModule m;
  m.OpenPage(1, 0, 20, 639);
  ui::AddHotArea(m, 0, 0, 10, 10, 10, "A");
  platform::PutPixel(5, 5, 9);
  m.ClosePage(1);
  EXPECT_TRUE(m.Pages[1].Buttons.empty());
  EXPECT_TRUE(m.Pages[1].HotAreas.empty());
  // The widget it pointed to is freed with the page, so a pointer kept here would dangle.
  EXPECT_EQ(m.NewHotArea, nullptr);
  EXPECT_EQ(platform::GetPixel(5, 5), 9);
  EXPECT_EQ(m.CurrentPage, 0);
}

TEST(PageTest, OpenPageAddsTheTitleBarButtons) {
  test::TempDir dir;
  test::StartHeadless("");
  RecordingModule m;
  m.OpenPage(4, 100, 90, 400);
  ASSERT_EQ(m.Pages[4].Buttons.size(), 2u);
  const core::Button& close = *m.Pages[4].Buttons[0];
  const core::Button& help = *m.Pages[4].Buttons[1];
  EXPECT_EQ(close.Id, "QOR_Ende4");
  EXPECT_EQ(close.Caption, std::string(1, char(23)));
  // Each button is 17 wide and 18 high and ends at the y given to OpenPage: 90 - 18 = 72, 100 + 17
  // = 117, and 400 - 17 = 383 for the help button.
  EXPECT_EQ((std::vector<int>{close.X1, close.Y1, close.X2, close.Y2}), (std::vector<int>{100, 72, 117, 90}));
  EXPECT_EQ(help.Id, "QOR_Help");
  EXPECT_EQ((std::vector<int>{help.X1, help.Y1, help.X2, help.Y2}), (std::vector<int>{383, 72, 400, 90}));
  EXPECT_EQ(close.Trigger, 10);
}

// Closing 4 goes back to 3, but 2 has been forgotten by then, so closing 3 leaves CurrentPage at
// 3.
TEST(PageTest, PreviousPageHoldsOneLevelOnly) {
  test::TempDir dir;
  test::StartHeadless("");
  RecordingModule m;
  m.OpenPage(2, 0, 20, 100);
  m.OpenPage(3, 0, 20, 100);
  m.OpenPage(4, 0, 20, 100);
  m.ClosePage(4);
  EXPECT_EQ(m.CurrentPage, 3);
  m.ClosePage(3);
  EXPECT_EQ(m.CurrentPage, 3);
}

}  // namespace

namespace {

// A handler that runs an interaction of its own, as a message box does:
// its click leaves another position in MouseX/MouseY.
class BoxRunner : public PageModule {
 public:
  void HandleCommand(const core::WidgetId& id) override {
    PageModule::HandleCommand(id);
    if (id == "Ask") {
      MouseX = 150;
      MouseY = 150;
    }
  }
};

// The hot areas are scanned after the button's handler has moved MouseX and MouseY. They must
// still be tested against 20, 20, or "UnderTheBox" would fire as well. The button took the
// release, so no "NoEvent" follows.
TEST_F(EventLoopTest, LaterScansOfAPassKeepTheEventsPositionAfterAHandlersOwnClicks) {
  test::StartHeadless("click 20 20\n");
  BoxRunner m;
  ui::AddButton(m, 10, 10, 60, 40, 15, 8, 7, 0, 1, 0, 30, "", "Ask");
  ui::AddHotArea(m, 100, 100, 200, 200, 10, "UnderTheBox");
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.commands, (Commands{"Ask"}));
}

}  // namespace
