// Windows: where the openers put frame, title bar and buttons, what they
// save and give back, refusal for lack of memory, and dragging.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/module.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/surface.h"
#include "platform/timing.h"
#include "support/headless_fixture.h"
#include "ui/button.h"
#include "ui/field.h"
#include "ui/image_store.h"
#include "ui/message_box.h"
#include "ui/message_box_fixture.h"
#include "ui/window.h"

namespace {

using core::Rect;

bool Same(const Rect& a, const Rect& b) { return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2; }
// EXPECT_TRUE on Same reports no more than "false", so the checks append this text to show the
// actual corners.
std::string Show(const Rect& r) {
  return "(" + std::to_string(r.x1) + "," + std::to_string(r.y1) + ")-(" + std::to_string(r.x2) + "," +
         std::to_string(r.y2) + ")";
}
// The corners of a strip are spread over four parallel arrays. The strips that hold saved pixels
// start at index 2.
Rect StripOf(const core::Page& p, int k) { return {p.StripX1[k], p.StripY1[k], p.StripX2[k], p.StripY2[k]}; }
Rect RectOf(const core::Button& b) { return {b.X1, b.Y1, b.X2, b.Y2}; }

// The image store is closed before the memory is set up anew and started again afterwards, so that
// it works with the new size. Callers run this after StartHeadless and before opening a window.
void UseLittleMemory(uint32_t heap_bytes) {
  ui::CloseImageStore();
  platform::ConfigureMemory({heap_bytes, 0});
  ui::InitImageStore();
}

class WindowTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // The files are written after dir has been made and before a window is opened. "MENU" holds a
  // single menu title, enough for the menu window tests, which open it by that name.
  void SetUp() override {
    test::WriteSmallIconFile();
    ui::MenuDefinition menus;
    menus.MenuCount = 1;
    menus.MenuText[0][0] = "Datei";
    test::WriteMenuFile("MENU", menus);
  }
};

TEST_F(WindowTest, OpenWindowPutsFrameAndButtonsAndClosingGivesThePixelsBack) {
  test::StartHeadless("");
  test::PaintPattern();
  test::RecordingModule m;
  // The coordinates are those of the client area. The frame adds 11 pixels left, right and below
  // and 29 above, room for the title bar as well: 100 - 11 = 89, 90 - 29 = 61, 400 + 11 = 411, 420
  // + 11 = 431.
  ASSERT_TRUE(ui::OpenWindow(m, 4, 100, 90, 400, 420, 11, 8, 3, 15, "Fenster"));
  const core::Page& p = m.Pages[4];
  EXPECT_TRUE(Same(p.OuterRect(), {89, 61, 411, 431})) << Show(p.OuterRect());
  // StripCount is the index of the last strip, not their number: 2 means one strip, here the whole
  // window.
  ASSERT_EQ(p.StripCount, 2);
  EXPECT_TRUE(Same(StripOf(p, 2), {89, 61, 411, 431}));
  EXPECT_TRUE(p.StripImage[2].allocated());
  EXPECT_EQ(p.IsOpen, 1);
  EXPECT_EQ(m.CurrentPage, 4);
  EXPECT_TRUE(Same(p.TitleBar, {118, 72, 382, 90})) << Show(p.TitleBar);
  ASSERT_EQ(p.Buttons.size(), 2u);
  EXPECT_TRUE(Same(RectOf(*p.Buttons[0]), {100, 72, 117, 90}));
  // The id ends in the page number, so another page's button has another id.
  EXPECT_EQ(p.Buttons[0]->Id, "QOR_Ende4");
  EXPECT_EQ(p.Buttons[0]->Trigger, 10);
  EXPECT_TRUE(Same(RectOf(*p.Buttons[1]), {383, 72, 400, 90}));
  EXPECT_EQ(p.Buttons[1]->Id, "QOR_Help");

  // Nothing outside the window is touched; inside are the frames' colours.
  EXPECT_EQ(test::PatternMismatches(0, 0, 639, 60) + test::PatternMismatches(0, 432, 639, 479) +
                test::PatternMismatches(0, 61, 88, 431) + test::PatternMismatches(412, 61, 639, 431),
            0);
  // The colours passed to OpenWindow turn up in order: 11 as light edge, 8 as dark edge, 3 as fill
  // and 15 as client area.
  const platform::Surface& s = platform::Screen();
  EXPECT_EQ(s.Pixel(89, 61), 0);    // outline
  EXPECT_EQ(s.Pixel(90, 200), 11);  // light edge of the outer frame
  EXPECT_EQ(s.Pixel(95, 200), 3);   // outer fill
  EXPECT_EQ(s.Pixel(99, 200), 8);   // dark edge of the sunken client frame
  EXPECT_EQ(s.Pixel(250, 300), 15); // client
  EXPECT_EQ(s.Pixel(125, 80), 1);   // title bar

  m.ClosePage(4);
  EXPECT_EQ(test::PatternMismatches(0, 0, 639, 479), 0);
  // No other page was open, so closing leads back to page 0.
  EXPECT_EQ(m.CurrentPage, 0);
}

// Each opener on odd coordinates: its rectangles, and the exact restore.
TEST_F(WindowTest, EveryOpenerSavesItsOuterRectangleAndGivesItBack) {
  enum Kind { Standard, Menu, Plain, Grey };
  // The same client area shows how the kinds differ. Menu lies 20 rows higher at the top than
  // Standard, 93 - 49 = 44 against 93 - 29 = 64. Plain adds just 2 pixels at the sides and below
  // and 20 above; Grey adds 4 at the sides, 3 below and 42 above.
  struct Case {
    Kind kind;
    int x1, y1, x2, y2;
    Rect outer, title_bar;
    int strips;
  } cases[] = {
      {Standard, 37, 93, 301, 307, {26, 64, 312, 318}, {55, 75, 283, 93}, 2},
      {Menu, 37, 93, 301, 307, {26, 44, 312, 318}, {55, 55, 283, 73}, 2},
      {Plain, 37, 93, 301, 307, {35, 73, 303, 309}, {55, 75, 283, 93}, 2},
      {Grey, 37, 93, 301, 307, {33, 51, 305, 310}, {55, 55, 283, 73}, 2},
      // The whole screen: strips of 201 rows.
      {Standard, 11, 29, 628, 468, {0, 0, 639, 479}, {29, 11, 610, 29}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.outer));
    test::StartHeadless("");
    test::PaintPattern();
    test::RecordingModule m;
    bool opened = false;
    switch (c.kind) {
      case Standard:
        opened = ui::OpenWindow(m, 3, c.x1, c.y1, c.x2, c.y2, 11, 8, 3, 15, "Titel");
        break;
      case Menu:
        opened = ui::OpenMenuWindow(m, 3, c.x1, c.y1, c.x2, c.y2, 11, 8, 3, 15, "Titel", "MENU");
        break;
      case Plain:
        opened = ui::OpenPlainWindow(m, 3, c.x1, c.y1, c.x2, c.y2, 11, 8, 3, "Titel");
        break;
      case Grey:
        opened = ui::OpenGreyWindow(m, 3, c.x1, c.y1, c.x2, c.y2, "Titel");
        break;
    }
    ASSERT_TRUE(opened);
    const core::Page& p = m.Pages[3];
    EXPECT_TRUE(Same(p.OuterRect(), c.outer)) << Show(p.OuterRect());
    EXPECT_TRUE(Same(p.TitleBar, c.title_bar)) << Show(p.TitleBar);
    // The first button is 18 pixels wide, starts at the client area's left edge and is as high as
    // the title bar. The casts are needed because braces do not allow narrowing from int.
    EXPECT_TRUE(Same(RectOf(*p.Buttons[0]), {int16_t(c.x1), int16_t(c.title_bar.y1), int16_t(c.x1 + 17),
                                             int16_t(c.title_bar.y2)}));
    ASSERT_EQ(p.StripCount, c.strips);
    // The strips cover the outer rectangle row after row, each one image.
    int next_row = c.outer.y1;
    // Each strip must start on the row after the one before it. A gap would leave window pixels
    // behind on closing, and a strip too large for one image would have size 0.
    for (int k = 2; k <= p.StripCount; ++k) {
      const Rect strip = StripOf(p, k);
      EXPECT_EQ(strip.y1, next_row);
      EXPECT_EQ(strip.x1, c.outer.x1);
      EXPECT_EQ(strip.x2, c.outer.x2);
      EXPECT_NE(platform::ImageSize(strip.x1, strip.y1, strip.x2, strip.y2), 0);
      next_row = strip.y2 + 1;
    }
    // Together with the row checks this proves that the last strip ends exactly on the window's
    // bottom row.
    EXPECT_EQ(next_row, c.outer.y2 + 1);
    // Index 4 means three strips: rows 0 to 200, 201 to 401 and the remaining 402 to 479.
    if (c.strips == 4) {
      EXPECT_EQ(p.StripY2[2], 200);
      EXPECT_EQ(p.StripY2[3], 401);
    }
    m.ClosePage(3);
    EXPECT_EQ(test::PatternMismatches(0, 0, 639, 479), 0);
  }
}

TEST_F(WindowTest, MenuAndGreyWindowsOnPageOneSaveNothingEvenWithLittleMemory) {
  for (bool grey : {false, true}) {
    test::StartHeadless("");
    // Far too little for a full screen: at 4 bits a pixel, one strip of 201 rows of 640 pixels
    // alone takes 64320 bytes. An attempt to save the background would therefore be refused.
    UseLittleMemory(12000);
    test::RecordingModule m;
    // Both calls cover the whole screen once their frames are added, for example 4 - 4 = 0 and 635
    // + 4 = 639 for the grey window.
    const bool opened = grey ? ui::OpenGreyWindow(m, 1, 4, 42, 635, 476, "Haupt")
                             : ui::OpenMenuWindow(m, 1, 11, 49, 628, 468, 11, 8, 3, 15, "Haupt", "MENU");
    ASSERT_TRUE(opened);
    const core::Page& p = m.Pages[1];
    // Strips with saved pixels start at index 2, so a count of at most 1 means there are none.
    EXPECT_LE(p.StripCount, 1);
    EXPECT_TRUE(std::none_of(p.StripImage.begin(), p.StripImage.end(), [](const ui::Image& i) { return i.allocated(); }));
    EXPECT_EQ(p.IsOpen, 1);
    EXPECT_FALSE(m.WindowRefused);
    EXPECT_EQ(m.CurrentPage, 1);
    EXPECT_LT(platform::ElapsedMs(), 100.0);  // no box, no beep
  }
}

class RefusedScreen : public test::RecordingModule {
 public:
  // The result of OpenWindow is dropped on purpose of the test: ending the screen is left to
  // RunModule.
  void Setup() override { ui::OpenWindow(*this, 4, 100, 90, 400, 420, 11, 8, 3, 15, "Zu gross"); }
};

TEST_F(WindowTest, AWindowThatDoesNotFitInMemoryIsRefusedWithAMessage) {
  // The first click closes the box of the direct call, after its 600 ms of beeps. The one at 2000
  // closes the box that RefusedScreen brings up below.
  test::StartHeadless("at 700\nshot refused.png\nclick 320 250\nat 2000\nclick 320 250\n");
  // 40000 bytes are too few for the window but must still do for the message box, which saves the
  // screen under itself.
  UseLittleMemory(40000);  // the strip alone needs 60850 bytes
  test::PaintPattern();
  test::RecordingModule m;
  EXPECT_FALSE(ui::OpenWindow(m, 4, 100, 90, 400, 420, 11, 8, 3, 15, "Zu gross"));
  EXPECT_TRUE(m.WindowRefused);
  // A refusal must leave no half-open page: no buttons, no strip, no change of the current page,
  // and the pattern whole once the box is gone.
  EXPECT_EQ(m.Pages[4].IsOpen, 0);
  EXPECT_EQ(m.CurrentPage, 0);
  EXPECT_TRUE(m.Pages[4].Buttons.empty());
  EXPECT_FALSE(m.Pages[4].StripImage[2].allocated());
  EXPECT_EQ(test::PatternMismatches(0, 0, 639, 479), 0);
  EXPECT_TRUE(test::ShotShowsBoxLines(test::ReadShot("refused.png"), "Speicher reicht nicht aus !", ui::TitleLine()));

  // A screen whose window was refused ends at once instead of running.
  core::RunModule<RefusedScreen>();
  // The second box is closed just after 2000 ms, so a screen that went on running would pass this
  // limit.
  EXPECT_LT(platform::ElapsedMs(), 2200.0);
}

TEST_F(WindowTest, ShiftPageWidgetsMovesEveryRectangleOfThePageButNotItsTiles) {
  test::StartHeadless("");
  core::Module m;
  // OpenPage already gives the page its first button, at (100,82)-(117,100), which is checked
  // below along with the widgets added by hand.
  m.OpenPage(2, 100, 100, 200);
  core::Page& p = m.Pages[2];
  p.TitleBar = {118, 82, 182, 100};
  p.IconButtons.push_back(std::make_unique<core::IconButton>(core::IconButton{3, 10, 20, 30, 40, 0, 1, 30, "I"}));
  // A fresh field for each call, since each list owns its elements. The six values differ, so a
  // mixed-up coordinate shows.
  auto field = [] {
    auto f = std::make_unique<core::Field>();
    f->LabelX = 1;
    f->LabelY = 2;
    f->BoxX1 = 3;
    f->BoxY1 = 4;
    f->BoxX2 = 5;
    f->BoxY2 = 6;
    return f;
  };
  p.NumberFields.push_back(field());
  p.TextFields.push_back(field());
  p.HotAreas.push_back(std::make_unique<core::HotArea>(core::HotArea{7, 8, 9, 10, 30, "H"}));
  // A slider carries four rectangles of its own, and all must move together, or clicks would no
  // longer match what is drawn.
  for (auto* list : {&p.VSliders, &p.HSliders}) {
    auto s = std::make_unique<core::Slider>();
    s->Whole = {1, 1, 50, 50};
    s->MinusButton = {1, 1, 10, 10};
    s->Thumb = {1, 20, 10, 30};
    s->PlusButton = {1, 40, 10, 50};
    list->push_back(std::move(s));
  }
  p.Tiles.push_back(std::make_unique<core::Tile>(core::Tile{5, 5, 15, 15, 1, "", "T"}));

  // 7 to the right and 3 up, on page 2. Nothing is held at the screen edge here: a label at y 2
  // ends at -1.
  ui::ShiftPageWidgets(m, 7, -3, 2);
  EXPECT_TRUE(Same(RectOf(*p.Buttons[0]), {107, 79, 124, 97}));
  const auto& ib = *p.IconButtons[0];
  EXPECT_TRUE(Same({ib.X1, ib.Y1, ib.X2, ib.Y2}, {17, 17, 37, 37}));
  for (const auto* f : {p.NumberFields[0].get(), p.TextFields[0].get()}) {
    EXPECT_EQ(f->LabelX, 8);
    EXPECT_EQ(f->LabelY, -1);
    EXPECT_TRUE(Same({f->BoxX1, f->BoxY1, f->BoxX2, f->BoxY2}, {10, 1, 12, 3}));
  }
  const auto& h = *p.HotAreas[0];
  EXPECT_TRUE(Same({h.X1, h.Y1, h.X2, h.Y2}, {14, 5, 16, 7}));
  for (const auto* s : {p.VSliders[0].get(), p.HSliders[0].get()}) {
    EXPECT_TRUE(Same(s->Whole, {8, -2, 57, 47}));
    EXPECT_TRUE(Same(s->MinusButton, {8, -2, 17, 7}));
    EXPECT_TRUE(Same(s->Thumb, {8, 17, 17, 27}));
    EXPECT_TRUE(Same(s->PlusButton, {8, 37, 17, 47}));
  }
  EXPECT_TRUE(Same(p.TitleBar, {125, 79, 189, 97}));
  const auto& t = *p.Tiles[0];
  EXPECT_TRUE(Same({t.X1, t.Y1, t.X2, t.Y2}, {5, 5, 15, 15}));
}

// A screen with a window on page 3 holding a button and a hot area.
class DragScreen : public test::RecordingModule {
 public:
  // The window opens and draws in the constructor, so StartHeadless and PaintPattern have to come
  // first. It is opened before the widgets are added because they go to the current page, now 3.
  DragScreen() {
    ui::OpenWindow(*this, 3, 100, 100, 300, 200, 11, 8, 3, 15, "Ziehen");
    ui::AddButton(*this, 150, 150, 200, 170, 15, 8, 7, 0, 1, 0, 30, "Knopf", "Knopf");
    ui::AddHotArea(*this, 210, 150, 250, 170, 30, "Heiss");
  }
  std::vector<std::string> Fired() const {
    std::vector<std::string> fired;
    for (const auto& c : commands)
      if (c != "NoEvent") fired.push_back(c);
    return fired;
  }
};

// Row by row with both corners included, so areas of equal size can be compared wherever they lie.
std::vector<uint8_t> Pixels(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels.push_back(platform::Screen().Pixel(x, y));
  return pixels;
}

TEST_F(WindowTest, DraggingStopsAtTheScreenEdgeAndTheWidgetsGoAlong) {
  // The outline is held at the top-left corner however far the pointer goes.
  test::StartHeadless(
      "down 200 90\nwait 100\nmove 150 60\nwait 100\nmove 0 0\nwait 100\nshot outline.png\nup 0 0\n"
      "wait 200\nclick 80 90\nwait 200\nclick 140 90\n");
  test::PaintPattern();
  DragScreen m;
  // Taken before the drag, to be compared with the same 223 x 141 pixels at the new place.
  const std::vector<uint8_t> window = Pixels(89, 71, 311, 211);
  test::RunUntilScriptEnds(m);

  // The later clicks aim at the new places: the button moves from (150,150) to (61,79) and the hot
  // area from (210,150) to (121,79), so 80,90 and 140,90 hit them.
  EXPECT_EQ(m.Fired(), (std::vector<std::string>{"QOR_MoveWindows", "Knopf", "Heiss"}));
  const core::Page& p = m.Pages[3];
  EXPECT_TRUE(Same(p.OuterRect(), {0, 0, 222, 140})) << Show(p.OuterRect());
  EXPECT_TRUE(Same(StripOf(p, 2), {0, 0, 222, 140}));
  EXPECT_TRUE(Same(p.TitleBar, {29, 11, 193, 29}));
  EXPECT_TRUE(Same(RectOf(*p.Buttons[0]), {11, 11, 28, 29}));  // the close button
  const ui::Offset moved = ui::WindowOffset(m, 3);
  // The pointer went 200 left and 90 up, but the window had just 89 and 71 pixels of room.
  EXPECT_EQ(moved.dx, -89);
  EXPECT_EQ(moved.dy, -71);

  EXPECT_EQ(Pixels(0, 0, 222, 140), window);
  // Old and new place overlap, so what was uncovered is an L: the columns right of 222 and the
  // rows below 140.
  EXPECT_EQ(test::PatternMismatches(223, 71, 311, 211) + test::PatternMismatches(89, 141, 222, 211), 0);
  const auto outline = test::ReadShot("outline.png");
  EXPECT_EQ(test::ShotColour(outline, 100, 0), 12);
  EXPECT_EQ(test::ShotColour(outline, 0, 70), 12);
  EXPECT_EQ(test::ShotColour(outline, 100, 140), 12);
  EXPECT_EQ(test::ShotColour(outline, 300, 150), test::PatternColour(300, 150));  // the window is lifted

  // After the drag the pointer must be able to reach the whole screen again.
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  platform::GetPointerRange(min_x, max_x, min_y, max_y);
  EXPECT_EQ(min_x, 0);
  EXPECT_EQ(max_x, 639);
  EXPECT_EQ(min_y, 0);
  EXPECT_EQ(max_y, 479);

  // The saved strip must now hold the background of the new place; the pixels saved at the old one
  // would not match the pattern there.
  m.ClosePage(3);
  EXPECT_EQ(test::PatternMismatches(0, 0, 639, 479), 0);
}

// Press and release at one point still count as a drag and deliver the move command, but rectangle
// and pixels must be as before.
TEST_F(WindowTest, ADragWithoutMovementPutsTheWindowBack) {
  test::StartHeadless("down 200 90\nwait 300\nup 200 90\n");
  test::PaintPattern();
  DragScreen m;
  const std::vector<uint8_t> screen = Pixels(0, 0, 639, 479);
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(m.Fired(), (std::vector<std::string>{"QOR_MoveWindows"}));
  EXPECT_TRUE(Same(m.Pages[3].OuterRect(), {89, 71, 311, 211}));
  EXPECT_EQ(Pixels(0, 0, 639, 479), screen);
}

}  // namespace
