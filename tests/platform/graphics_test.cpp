/*
 * Drives the drawing operations against the shared screen surface and reads pixels, colour
 * registers and touched rows back from it. The fixture resets graphics and enters graphics mode
 * before each test, so a test begins with a cleared screen and standard settings; after that an
 * operation draws with the colour, fill and text style set last. Many expectations are exact
 * pixels, pixel counts or a whole picture, so a change in how a shape is rasterised fails here
 * even if the shape still looks right.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace {

using namespace platform;

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraphics();
    EnterGraphics();
  }
  // Looks at the whole screen, so an exact count also shows that no stray pixel of that colour
  // lies elsewhere.
  static int Count(int colour) {
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) n += Screen().Pixel(x, y) == colour;
    return n;
  }
  static void Fill(int colour) { Screen().Clear(static_cast<uint8_t>(colour)); }
};

TEST_F(GraphicsTest, ModeSwitchesAndLargestX) {
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_TRUE(InGraphics());
  // Leaves a pixel and a changed register behind, so that entering graphics again has something to
  // undo.
  PutPixel(3, 3, 9);
  SetDacColour(2, 1, 2, 3);
  LeaveGraphics();
  EXPECT_EQ(GetMaxX(), 79);
  EXPECT_FALSE(InGraphics());
  EnterGraphics();
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(Screen().Pixel(3, 3), 0) << "entering graphics clears the screen";
  EXPECT_EQ(Screen().Dac(2).red, 0) << "and sets the standard registers";
  EXPECT_EQ(Screen().Dac(2).green, 42);
}

TEST_F(GraphicsTest, LinesAndRectanglesIncludeTheirEnds) {
  SetDrawColour(4);
  DrawLine(10, 20, 17, 23);
  EXPECT_EQ(Screen().Pixel(10, 20), 4);
  EXPECT_EQ(Screen().Pixel(17, 23), 4);
  // From x 10 to 17 with both ends makes eight columns, while y moves by only three rows.
  EXPECT_EQ(Count(4), 8) << "one pixel per column of a shallow line";
  Fill(0);
  DrawRectangle(100, 100, 109, 104);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{100, 100}, {109, 100}, {100, 104}, {109, 104}, {105, 100}, {100, 102}})
    EXPECT_EQ(Screen().Pixel(x, y), 4) << x << "," << y;
  EXPECT_EQ(Screen().Pixel(105, 102), 0);
  // The horizontal sides have 10 pixels each, x 100 to 109. The vertical ones add 3 each, y 101 to
  // 103, because the corners are already counted.
  EXPECT_EQ(Count(4), 2 * 10 + 2 * 3);
}

TEST_F(GraphicsTest, EverythingIsClippedWhateverTheCoordinates) {
  SetDrawColour(14);
  SetFillStyle(FillPattern::Solid, 3);
  // The distance between these ends does not fit in an int, so clipping has to calculate in a
  // wider type and still hit each pixel of row 240.
  DrawLine(INT_MIN, 240, INT_MAX, 240);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(Screen().Pixel(x, 240), 14) << x;
  DrawLine(-1000000000, -1000000000, 1000000000, 1000000000);
  // This line runs along x = y, so on a screen 480 rows high it leaves through the bottom at (479,
  // 479).
  EXPECT_EQ(Screen().Pixel(100, 100), 14);
  EXPECT_EQ(Screen().Pixel(479, 479), 14);
  DrawLine(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
  DrawLine(-50, -50, -10, -700);
  DrawRectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  FillEllipse(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
  // INT_MIN has no positive counterpart in an int, so a radius like this cannot simply be negated.
  FillEllipse(320, 240, INT_MIN, 3);
  FillEllipse(-5, -5, 4, 4);
  PutPixel(-1, 0, 14);
  PutPixel(640, 479, 14);
  PutPixel(0, 480, 14);
  FloodFill(-1, -1, 14);
  FloodFill(640, 0, 14);
  DrawText(INT_MAX, 0, "ABC");
  DrawText(INT_MIN, INT_MIN, "ABC");
  // Only a corner of 4 by 4 pixels of the first block is on the screen, x 636 to 639 and y 476 to
  // 479. The second block would start at x 644.
  DrawText(636, 476, "\xDB\xDB");
  EXPECT_EQ(Screen().Pixel(639, 479), 14) << "the visible part of a glyph cut by the edge";
  SetTextStyle(kGothicFont, 10);
  DrawText(INT_MAX - 5, INT_MAX - 5, "Orvalux");
  DrawText(INT_MIN, 100, "Orvalux");
  SetTextAlignment(HAlign::Centre, VAlign::Top);
  DrawText(INT_MIN, 100, "Orvalux");
  // Getting here without a crash is most of the test; the surface is the
  // only memory these calls may touch.
  EXPECT_EQ(GetPixel(-1, -1), 0);
  EXPECT_EQ(GetPixel(640, 0), 0);
}

TEST_F(GraphicsTest, EveryDrawingOperationMarksTheSurfaceDirty) {
  // Dirty does not mean that a pixel changed. The clipped line lies wholly off the screen, and a
  // register or attribute alters only how existing pixels are shown, yet each must set the mark.
  const std::vector<std::pair<std::string, std::function<void()>>> operations = {
      {"line", [] { DrawLine(1, 1, 5, 5); }},
      {"clipped line", [] { DrawLine(-10, -10, -5, -5); }},
      {"rectangle", [] { DrawRectangle(1, 1, 5, 5); }},
      {"pixel", [] { PutPixel(1, 1, 3); }},
      {"flood fill", [] { FloodFill(1, 1, 15); }},
      {"ellipse", [] { FillEllipse(50, 50, 9, 9); }},
      {"text", [] { DrawText(0, 0, "x"); }},
      {"clear", [] { ClearScreen(); }},
      {"register", [] { SetDacColour(3, 10, 10, 10); }},
      {"attribute", [] { SetPaletteEntry(3, 4); }},
  };
  for (const auto& [name, op] : operations) {
    // Without this the mark left by the previous operation would let the next one pass.
    Screen().ClearDirty();
    op();
    EXPECT_TRUE(Screen().dirty()) << name;
  }
}

// The window compares only the rows drawn on since it last showed the
// picture: every way of drawing must name its rows.
TEST_F(GraphicsTest, TheRowsDrawnOnAreKnownUntilThePictureIsShown) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    int top, bottom;
  } cases[] = {
      {"line", [] { DrawLine(1, 30, 5, 40); }, 30, 40},
      {"pixel", [] { PutPixel(100, 7, 3); }, 7, 7},
      {"ellipse", [] { FillEllipse(50, 200, 9, 5); }, 195, 205},
      {"text", [] { DrawText(0, 100, "x"); }, 102, 106},  // the glyph's own rows
      {"clear", [] { ClearScreen(); }, 0, kScreenHeight - 1},
  };
  for (const Case& c : cases) {
    Screen().ClearDirty();
    // An empty range has its top below its bottom, so a loop from top to bottom visits no row.
    EXPECT_GT(Screen().touched_top(), Screen().touched_bottom()) << c.name;
    c.draw();
    // The ellipse, for example, has its centre at y 200 and a vertical radius of 5, which gives
    // rows 195 to 205.
    EXPECT_EQ(Screen().touched_top(), c.top) << c.name;
    EXPECT_EQ(Screen().touched_bottom(), c.bottom) << c.name;
  }
}

TEST_F(GraphicsTest, FloodFillStopsAtTheBorderColourOnly) {
  SetDrawColour(4);
  DrawRectangle(10, 10, 30, 20);
  DrawLine(20, 11, 20, 19);  // splits the inside in two
  PutPixel(15, 15, 9);       // a pixel of another colour is filled over
  PutPixel(25, 15, 6);
  SetFillStyle(FillPattern::Solid, 6);
  FloodFill(12, 12, 4);
  for (int y = 11; y <= 19; ++y) {
    for (int x = 11; x <= 19; ++x) ASSERT_EQ(Screen().Pixel(x, y), 6) << x << "," << y;
    // The dividing line keeps the fill out of the right half; the one pixel of colour 6 there was
    // put by hand.
    for (int x = 21; x <= 29; ++x) ASSERT_EQ(Screen().Pixel(x, y), x == 25 && y == 15 ? 6 : 0) << x << "," << y;
  }
  EXPECT_EQ(Screen().Pixel(9, 9), 0) << "nothing outside the border";
  EXPECT_EQ(Screen().Pixel(20, 15), 4);

  // A start on the border colour, or a fill in the border colour, does nothing.
  SetFillStyle(FillPattern::Solid, 2);
  FloodFill(20, 15, 4);
  SetFillStyle(FillPattern::Solid, 4);
  // The start lies in the unfilled right half, so only the match of fill and border colour can
  // stop this one.
  FloodFill(25, 12, 4);
  EXPECT_EQ(Screen().Pixel(25, 12), 0);
  EXPECT_EQ(Count(2), 0);
}

TEST_F(GraphicsTest, FloodFillCoversAnUnboundedScreenWithoutRecursion) {
  // A comb of pixels makes many separate runs for the fill to track.
  SetDrawColour(5);
  // The teeth stand on the even columns and end one row short of the top and bottom edges. Rows 0
  // and 479 therefore join all the gaps, and a single start can reach each of them.
  for (int x = 0; x < kScreenWidth; x += 2) DrawLine(x, 1, x, 478);
  SetFillStyle(FillPattern::Solid, 12);
  FloodFill(1, 240, 5);
  // All pixels but the 320 teeth of 478 rows: 307200 - 152960 = 154240.
  EXPECT_EQ(Count(12), kScreenWidth * kScreenHeight - 320 * 478);
}

// The rows of what a drawing left around (cx, cy): '#' outline (colour 0),
// 'o' fill (colour 12), '.' the ground (colour 7).
std::vector<std::string> Picture(int cx, int cy, int rx, int ry) {
  // Takes in one more row and column on each side than the radii span, so a pixel just outside the
  // shape shows up. Radii of 9 give 21 rows of 21 characters. A colour that is none of the three
  // becomes '?', which matches no expected picture.
  std::vector<std::string> rows;
  for (int y = cy - ry - 1; y <= cy + ry + 1; ++y) {
    std::string row;
    for (int x = cx - rx - 1; x <= cx + rx + 1; ++x) {
      const int c = Screen().Pixel(x, y);
      row += c == 0 ? '#' : c == 12 ? 'o' : c == 7 ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST_F(GraphicsTest, TheLampIsAMidpointCircleWithoutSpikes) {
  Fill(7);
  SetDrawColour(0);
  SetFillStyle(FillPattern::Solid, 12);
  FillEllipse(170, 445, 9, 9);
  const std::vector<std::string> expected = {
      ".....................",
      "........#####........",
      "......##ooooo##......",
      "....##ooooooooo##....",
      "...#ooooooooooooo#...",
      "...#ooooooooooooo#...",
      "..#ooooooooooooooo#..",
      "..#ooooooooooooooo#..",
      ".#ooooooooooooooooo#.",
      ".#ooooooooooooooooo#.",
      ".#ooooooooooooooooo#.",
      ".#ooooooooooooooooo#.",
      ".#ooooooooooooooooo#.",
      "..#ooooooooooooooo#..",
      "..#ooooooooooooooo#..",
      "...#ooooooooooooo#...",
      "...#ooooooooooooo#...",
      "....##ooooooooo##....",
      "......##ooooo##......",
      "........#####........",
      ".....................",
  };
  EXPECT_EQ(Picture(170, 445, 9, 9), expected);
}

TEST_F(GraphicsTest, EveryEllipseHasAClosedOutlineAroundItsFill) {
  struct Radii {
    int rx, ry;
  };
  // Besides circles, the list has very flat and very narrow shapes, and radii of 0, where the
  // ellipse shrinks to a straight line.
  for (Radii r : {Radii{9, 9}, Radii{1, 1}, Radii{2, 2}, Radii{20, 5}, Radii{5, 20}, Radii{40, 39}, Radii{1, 12},
                  Radii{12, 1}, Radii{0, 6}, Radii{6, 0}, Radii{150, 100}}) {
    SCOPED_TRACE(std::to_string(r.rx) + " x " + std::to_string(r.ry));
    Fill(7);
    SetDrawColour(0);
    SetFillStyle(FillPattern::Solid, 12);
    FillEllipse(320, 240, r.rx, r.ry);
    // The four ends of the axes are outline, and nothing lies beyond them.
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {320 - r.rx, 240}, {320 + r.rx, 240}, {320, 240 - r.ry}, {320, 240 + r.ry}})
      EXPECT_EQ(Screen().Pixel(x, y), 0) << x << "," << y;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // Skips the box that the radii allow; everything outside it must still be ground. For
        // radii 0 and 6 the box is one column wide and 13 rows high.
        if (std::abs(x - 320) <= r.rx && std::abs(y - 240) <= r.ry) continue;
        ASSERT_EQ(Screen().Pixel(x, y), 7) << x << "," << y;
      }
    }
    // No fill pixel touches the ground: the outline closes round it.
    for (int y = 1; y < kScreenHeight - 1; ++y) {
      // Leaving out the edge of the screen keeps all four neighbours inside it.
      for (int x = 1; x < kScreenWidth - 1; ++x) {
        if (Screen().Pixel(x, y) != 12) continue;
        // Diagonal neighbours are not looked at, so an outline whose pixels meet only at their
        // corners counts as closed.
        for (auto [nx, ny] : std::vector<std::pair<int, int>>{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
          ASSERT_NE(Screen().Pixel(nx, ny), 7) << x << "," << y;
      }
    }
    // No spike: the top row is at least as wide as a third of the next one.
    int top = 0, next = 0;
    for (int x = 0; x < kScreenWidth; ++x) {
      top += Screen().Pixel(x, 240 - r.ry) != 7;
      // With a vertical radius of 0 there is no second row to compare, so next stays 0 and the
      // check holds. For radii 9 and 9 the top row has 5 pixels and the next one 9, and 15 is at
      // least 9.
      if (r.ry > 0) next += Screen().Pixel(x, 241 - r.ry) != 7;
    }
    EXPECT_GE(3 * top, next);
  }
}

TEST_F(GraphicsTest, SettingsReadBackAndInvalidFillColoursAreIgnored) {
  SetFillStyle(FillPattern::Solid, 3);
  for (int bad : {16, -1, 255}) {
    SetFillStyle(FillPattern::Solid, bad);
    // The colour set before the loop has to survive each rejected call.
    EXPECT_EQ(GetFillSettings().colour, 3) << bad;
  }
  SetFillStyle(FillPattern::Empty, 9);
  EXPECT_EQ(GetFillSettings().pattern, FillPattern::Empty);
  EXPECT_EQ(GetFillSettings().colour, 9);
  SetDrawColour(11);
  EXPECT_EQ(GetDrawColour(), 11);
  SetTextStyle(kGothicFont, 5);
  SetTextAlignment(HAlign::Centre, VAlign::Top);
  const TextSettings t = GetTextSettings();
  EXPECT_EQ(t.font, kGothicFont);
  EXPECT_EQ(t.size, 5);
  EXPECT_EQ(t.horizontal, HAlign::Centre);
  // Entering graphics again, even without leaving it first, puts the text settings back to their
  // defaults.
  EnterGraphics();
  EXPECT_EQ(GetTextSettings().font, kDefaultFont);
  EXPECT_EQ(GetTextSettings().horizontal, HAlign::Left);
}

TEST_F(GraphicsTest, TextChangesOnlyTheGlyphPixelsAndCentresOnX) {
  // On a ground other than 0, text that painted its own background would be noticed.
  Fill(5);
  SetDrawColour(14);
  DrawText(100, 50, "AB");
  int set = 0;
  for (int y = 40; y < 70; ++y)
    for (int x = 90; x < 130; ++x) {
      const int p = Screen().Pixel(x, y);
      ASSERT_TRUE(p == 5 || p == 14);
      if (p == 14) {
        ++set;
        // Two glyphs of 8 by 8 from (100, 50) cover x 100 to 115 and y 50 to 57.
        EXPECT_TRUE(x >= 100 && x < 116 && y >= 50 && y < 58) << x << "," << y;
      }
    }
  EXPECT_GT(set, 10);
  EXPECT_LT(set, 100);
  EXPECT_EQ(TextWidth("AB"), 16);
  EXPECT_EQ(TextHeight(), 8);

  // The copy has to be taken before the screen is filled again, since Data points at the live
  // surface.
  std::vector<uint8_t> left(Screen().Data(), Screen().Data() + kScreenWidth * kScreenHeight);
  Fill(5);
  SetTextAlignment(HAlign::Centre, VAlign::Top);
  // The text is 16 wide, so centring on 108 starts it at 108 - 8 = 100, and the picture must equal
  // the left-aligned one.
  DrawText(108, 50, "AB");
  EXPECT_TRUE(std::equal(left.begin(), left.end(), Screen().Data()));
}

TEST_F(GraphicsTest, RegistersGiveTheShownColour) {
  EXPECT_EQ(Screen().Shown(14).r, 255);
  EXPECT_EQ(Screen().Shown(14).b, 85);
  SetDacColour(3, 63, 32, 1);
  // Colour 7 now takes its hue from register 3, so Shown has to go through the attribute before it
  // reads the register.
  SetPaletteEntry(7, 3);
  const Rgb8 c = Screen().Shown(7);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 130);  // 32 * 255 / 63 = 129.5..
  // Register values run to 63 and are scaled to 255 with rounding: 1 * 255 / 63 = 4.05 gives 4.
  EXPECT_EQ(c.b, 4);
  SetDacColour(16, 1, 1, 1);  // no such register: nothing changes
  // Register 0 is the one to look at because 16 cut down to four bits would land there.
  EXPECT_EQ(Screen().Dac(0).red, 0);
  SetDrawColour(7);
  PutPixel(0, 0, 7);
  EXPECT_EQ(Screen().Pixel(0, 0), 7) << "drawing writes colour numbers, not hues";
}

}  // namespace
