// The paint tool in the real program, chosen in the main menu's "Extras":
// a free-hand stroke held at the paper's edge, single pixels, the colour
// buttons and "Clean Paper".

#include <gtest/gtest.h>

#include <string>

#include "e2e/show_run.h"
#include "support/reference_png.h"
#include "support/shots.h"

namespace {

// "Extras", then its first row lit and taken.
const std::string kOpenPaint = "wait 1500\nclick 355 39\nwait 300\nclick 380 67\nwait 300\nclick 380 67\nwait 800\n";
const std::string kCleanPaper = "click 392 440\nwait 300\n";
const std::string kPixelTool = "click 531 166\nwait 300\n";
std::string Colour(int c) { return "click 596 " + std::to_string(128 + 26 * c) + "\nwait 200\n"; }

class PaintToolRun : public test::e2e::ShowRun {};

TEST_F(PaintToolRun, AStrokeThatLeavesThePaperIsHeldAtItsEdge) {
  const test::RunResult r = RunScript(kOpenPaint +
                                      "shot before.png\ndown 200 250\nwait 50\nmove 300 300\nwait 50\n"
                                      "move 600 350\nwait 50\nmove 600 470\nwait 50\nup 600 470\nwait 300\n"
                                      "shot stroke.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const platform::RgbImage before = test::ReadShot(Path("before.png")), stroke = test::ReadShot(Path("stroke.png"));
  // The stroke runs down the last column inside the paper to its last row,
  // in the starting colour 1, and nothing outside the paper changed.
  for (int y = 350; y <= 428; ++y) EXPECT_EQ(test::ShotColour(stroke, 508, y), 1) << y;
  EXPECT_EQ(test::ShotColour(stroke, 200, 250), 1);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (x >= 62 && x <= 508 && y >= 132 && y <= 428) continue;
      if (x >= 595 && y >= 340 && y <= 480) continue;  // where the pointer was
      ASSERT_EQ(test::ShotColour(stroke, x, y), test::ShotColour(before, x, y)) << x << "," << y;
    }
  test::ExpectShotMatchesReference(Path("stroke.png"), "paint_tool_stroke");
}

TEST_F(PaintToolRun, BothButtonsEndAStroke) {
  const test::RunResult r = RunScript(kOpenPaint +
                                      "down 200 200\nwait 50\nmove 250 200\nwait 50\ndown right 250 200\nwait 50\n"
                                      "move 300 250\nwait 50\nup right 300 250\nwait 50\nup 300 250\nwait 300\n"
                                      "shot both.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const platform::RgbImage shot = test::ReadShot(Path("both.png"));
  EXPECT_EQ(test::ShotColour(shot, 225, 200), 1);
  EXPECT_EQ(test::ShotColour(shot, 275, 225), 11);
}

TEST_F(PaintToolRun, PixelsLandUpAndLeftOfThePointerInTheChosenColour) {
  const test::RunResult r = RunScript(kOpenPaint + Colour(4) + kPixelTool +
                                      "down 300 300\nwait 100\nup 300 300\nwait 300\nshot pixel.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const platform::RgbImage shot = test::ReadShot(Path("pixel.png"));
  EXPECT_EQ(test::ShotColour(shot, 299, 299), 4);
  EXPECT_EQ(test::ShotColour(shot, 300, 300), 11);
  EXPECT_EQ(test::ShotColour(shot, 298, 298), 11);
}

TEST_F(PaintToolRun, CleanPaperInColourZeroBlackensThePaperOnly) {
  const test::RunResult r = RunScript(kOpenPaint + "shot before.png\n" + Colour(0) + kCleanPaper +
                                      "move 320 470\nwait 100\nshot clean.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const platform::RgbImage before = test::ReadShot(Path("before.png")), clean = test::ReadShot(Path("clean.png"));
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 62 && x <= 508 && y >= 132 && y <= 428;
      if (inside) {
        ASSERT_EQ(test::ShotColour(clean, x, y), 0) << x << "," << y;
      } else if (y < 431 && x < 512) {
        // The rulers and the paper's frame keep their look (the buttons
        // clicked show the bevel of their press).
        ASSERT_EQ(test::ShotColour(clean, x, y), test::ShotColour(before, x, y)) << x << "," << y;
      }
    }
}

}  // namespace
