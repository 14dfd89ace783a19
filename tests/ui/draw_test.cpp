/*
 * Checks the drawing helpers by reading single pixels back from the screen surface after each
 * call. The fixture sets up memory, the image store, the mouse and graphics before a test and
 * closes the store after it. The frame and panel tests first clear the screen to a colour the call
 * does not draw with, so untouched pixels stand out. Several tests end by checking that the
 * pointer's hide count is back at 0, which means hides and shows must balance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/module.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/surface.h"
#include "ui/draw.h"

namespace {

using platform::Screen;

class DrawTest : public ::testing::Test {
 protected:
  // Memory is configured first because InitImageStore takes its block from what is set up there.
  void SetUp() override {
    platform::ConfigureMemory(platform::MemorySettings{});
    ui::InitImageStore();
    platform::ResetMouse();
    ui::InitGraphics();
  }
  void TearDown() override { ui::CloseImageStore(); }
  static int Pixel(int x, int y) { return Screen().Pixel(x, y); }
};

TEST(RoundRealTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double x;
    int32_t rounded;
  };
  // A tie such as 41.5 goes to the even 42, while 2.5 and -2.5 go to 2 and -2. Values beyond
  // int32_t are clamped to its limits and NaN gives 0; a bare cast would be undefined behaviour
  // for both.
  for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{41.5, 42}, Case{-2.5, -2}, Case{-0.4, 0},
                        Case{2.6, 3}, Case{1e300, std::numeric_limits<int32_t>::max()},
                        Case{-1e300, std::numeric_limits<int32_t>::min()}, Case{std::nan(""), 0}})
    EXPECT_EQ(ui::RoundReal(c.x), c.rounded) << c.x;
}

TEST_F(DrawTest, CentreTextRoundsHalvesToEven) {
  struct Case {
    int x1, y1, x2, y2;
    const char* text;
    int text_x, text_y;
  };
  core::Module m;
  // The results fit "middle minus half the text", with characters of 8 by 8 pixels. For "OK" in 0
  // to 99 that is 49.5 - 8 = 41.5, rounded to 42; in 0 to 97 it is 40.5, rounded to 40. Text wider
  // than its box starts left of it: "ABC" around 104 starts at 92.
  for (const Case& c : {Case{0, 0, 99, 9, "OK", 42, 0}, Case{0, 0, 97, 11, "OK", 40, 2}, Case{10, 20, 30, 27, "", 20, 20},
                        Case{100, 100, 108, 100, "ABC", 92, 96}}) {
    ui::CentreText(m, c.x1, c.y1, c.x2, c.y2, c.text);
    EXPECT_EQ(m.TextX, c.text_x) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " " << c.text;
    EXPECT_EQ(m.TextY, c.text_y) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " " << c.text;
  }
}

TEST_F(DrawTest, DrawFrameDrawsSingleAndDoubleBevels) {
  for (int style : {1, 2}) {
    Screen().Clear(4);
    ui::DrawFrame(10, 10, 50, 30, 15, 8, 3, 1, style);
    EXPECT_EQ(Pixel(10, 10), 0);
    EXPECT_EQ(Pixel(50, 30), 0);
    EXPECT_EQ(Pixel(30, 11), 15);  // top
    EXPECT_EQ(Pixel(11, 20), 15);  // left
    EXPECT_EQ(Pixel(49, 20), 8);   // right
    EXPECT_EQ(Pixel(30, 29), 8);   // bottom
    EXPECT_EQ(Pixel(49, 11), 8) << "the dark lines are drawn last";
    // Style 2 repeats the light and dark lines one pixel further in; with style 1 that ring
    // already shows the fill colour 3.
    const int second = style == 2 ? 15 : 3, second_dark = style == 2 ? 8 : 3;
    EXPECT_EQ(Pixel(30, 12), second) << style;
    EXPECT_EQ(Pixel(12, 20), second) << style;
    EXPECT_EQ(Pixel(48, 20), second_dark) << style;
    EXPECT_EQ(Pixel(30, 28), second_dark) << style;
    EXPECT_EQ(Pixel(30, 20), 3);
    EXPECT_EQ(Pixel(9, 9), 4);
    EXPECT_EQ(Pixel(51, 31), 4);
  }
  Screen().Clear(4);
  ui::DrawFrame(10, 10, 50, 30, 15, 8, 3, 0, 1);
  EXPECT_EQ(Pixel(30, 20), 4) << "unfilled frames leave the inside";
  EXPECT_EQ(platform::PointerHideCount(), 0);
}

TEST_F(DrawTest, FrameFilledWithColourOneIsFilled) {
  Screen().Clear(4);
  ui::DrawFrame(150, 150, 350, 180, 9, 8, 1, 1, 1);
  EXPECT_EQ(Pixel(250, 165), 1);
  // The corner next to the bevel, which a fill one pixel short would miss.
  EXPECT_EQ(Pixel(152, 152), 1);
}

TEST_F(DrawTest, FillPanelIsBoundedByItsBorderColour) {
  Screen().Clear(7);
  ui::FillPanel(20, 20, 60, 40, 0, 0, 1);
  EXPECT_EQ(Pixel(40, 30), 7) << "a fill in the border colour changes nothing inside";
  EXPECT_EQ(Pixel(20, 30), 0);

  Screen().Clear(7);
  platform::SetDrawColour(2);
  // A wall in the border colour splits the panel at x = 30. The flood starts at the lower right,
  // so the left part keeps colour 7.
  platform::DrawLine(30, 21, 30, 39);
  platform::PutPixel(50, 30, 0);
  ui::FillPanel(20, 20, 60, 40, 2, 12, 1);  // flood from (59, 39)
  EXPECT_EQ(Pixel(59, 39), 12);
  EXPECT_EQ(Pixel(50, 30), 12) << "other colours inside are filled over";
  EXPECT_EQ(Pixel(25, 30), 7) << "border-coloured pixels inside stop the fill";
  EXPECT_EQ(Pixel(10, 10), 7);
  EXPECT_EQ(platform::PointerHideCount(), 0);
}

TEST_F(DrawTest, SavedRectanglesComeBackAndBoxBackgroundsAreCleared) {
  // Horizontal neighbours differ by 1 and vertical ones by 3 (modulo 16), so a rectangle put back
  // one pixel off changes the screen.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) Screen().SetPixel(x, y, static_cast<uint8_t>((x + 3 * y) & 15));
  const std::vector<uint8_t> before(Screen().Data(), Screen().Data() + 640 * 480);
  const auto unchanged = [&] { return std::equal(before.begin(), before.end(), Screen().Data()); };

  ui::Image saved;
  ui::SaveRect(33, 44, 77, 88, saved);
  ui::FillPanel(35, 46, 70, 80, 5, 6, 1);
  ui::RestoreRect(33, 44, saved);
  EXPECT_TRUE(unchanged());
  EXPECT_TRUE(saved.allocated()) << "restoring keeps the image";
  ui::FreeRect(saved);
  EXPECT_FALSE(saved.allocated());

  // Taken before the background is saved, so equality after the restore shows that its memory was
  // returned.
  const uint32_t heap = platform::HeapLargestFree();
  core::Module m;
  ui::SaveBoxBackground(m, 101, 50, 300, 200);
  for (int y = 50; y <= 200; ++y)
    for (int x = 101; x <= 300; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
  // The columns just outside the box held 10 and 3 in the pattern, so clearing one column too many
  // would show here.
  EXPECT_EQ(Pixel(100, 50), before[50 * 640 + 100]);
  EXPECT_EQ(Pixel(301, 50), before[50 * 640 + 301]);
  ui::RestoreBoxBackground(m, 101, 50);
  EXPECT_FALSE(m.BoxBackground.allocated());
  EXPECT_EQ(platform::HeapLargestFree(), heap);
  EXPECT_EQ(platform::PointerHideCount(), 0);
  EXPECT_TRUE(unchanged());
}

TEST_F(DrawTest, WriteTextAndWriteCentredUseTheGivenColour) {
  core::Module m;
  // Code DB is the solid block in code page 437. Two of them fill x from 42 to 57 and y from 0 to
  // 7, which makes the text's edges exact pixels.
  ui::WriteCentred(m, 0, 0, 99, 9, 12, "\xDB\xDB");
  EXPECT_EQ(m.TextX, 42);
  EXPECT_EQ(Pixel(42, 0), 12);
  EXPECT_EQ(Pixel(57, 7), 12);
  EXPECT_EQ(Pixel(41, 0), 0);
  EXPECT_EQ(Pixel(58, 0), 0);
  ui::WriteText(200, 200, 9, "\xDB");
  EXPECT_EQ(Pixel(207, 207), 9);
  EXPECT_EQ(platform::PointerHideCount(), 0);
}

}  // namespace
