// The online help in the real program, opened with the main menu's "Help"
// on "TEST.WRI", pages 1 to 2: paging within the range, pages drawn in
// their own colours, and a document with fewer pages than the range.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/show_run.h"
#include "files/text_page.h"
#include "support/reference_png.h"
#include "support/shots.h"
#include "support/text_page_bytes.h"

namespace {

const std::string kOpenHelp = "wait 1500\nclick 600 285\nwait 500\n";
const std::string kPreviousPage = "click 137 286\nwait 300\n";
const std::string kNextPage = "click 199 286\nwait 300\n";

// Whether the text area of b, moved by (dx, dy), shows what a's shows.
bool SameText(const platform::RgbImage& a, const platform::RgbImage& b, int dx = 0, int dy = 0) {
  for (int y = 110; y <= 260; ++y)
    for (int x = 105; x <= 541; ++x)
      for (size_t k = 0; k < 3; ++k) {
        const size_t i = (size_t(y) * 640 + size_t(x)) * 3 + k;
        const size_t j = (size_t(y + dy) * 640 + size_t(x + dx)) * 3 + k;
        if (a.rgb[i] != b.rgb[j]) return false;
      }
  return true;
}

class OnlineHelpRun : public test::e2e::ShowRun {};

TEST_F(OnlineHelpRun, PagesTurnOnlyWithinTheRange) {
  const test::RunResult r =
      RunScript(kOpenHelp + "shot first.png\n" + kPreviousPage + "shot before_first.png\n" + kNextPage +
                "shot second.png\n" + kNextPage + "shot past_last.png\n" + kPreviousPage + "shot back.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const platform::RgbImage first = test::ReadShot(Path("first.png")), second = test::ReadShot(Path("second.png"));
  EXPECT_FALSE(SameText(first, second));
  EXPECT_TRUE(SameText(test::ReadShot(Path("before_first.png")), first));
  EXPECT_TRUE(SameText(test::ReadShot(Path("past_last.png")), second));
  EXPECT_TRUE(SameText(test::ReadShot(Path("back.png")), first));
  test::ExpectShotMatchesReference(Path("first.png"), "online_help_first_page");
}

TEST_F(OnlineHelpRun, PagesFollowTheWindowWhenItIsDragged) {
  const test::RunResult r = RunScript(kOpenHelp + kNextPage + "shot here.png\n" + kPreviousPage +
                                      "down 300 93\nwait 100\nmove 340 163\nwait 100\nup 340 163\nwait 300\n" +
                                      "click 239 356\nwait 300\nshot moved.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(SameText(test::ReadShot(Path("here.png")), test::ReadShot(Path("moved.png")), 40, 70));
}

TEST_F(OnlineHelpRun, CellsShowTheirOwnColoursAndAForeignColourByteAValidOne) {
  files::TextPage page;
  page.cell[0][0] = {'R', 4};
  page.cell[1][0] = {219, 255};
  Write("TEST.WRI", test::DocumentFile({page, page}));
  const test::RunResult r = RunScript(kOpenHelp + "shot page.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const platform::RgbImage shot = test::ReadShot(Path("page.png"));
  // "R" in red on the white paper; the block of colour byte 255 in 15.
  int red = 0;
  for (int y = 114; y < 122; ++y)
    for (int x = 112; x < 120; ++x) {
      const int colour = test::ShotColour(shot, x, y);
      EXPECT_TRUE(colour == 4 || colour == 15) << x << "," << y;
      red += colour == 4;
    }
  EXPECT_GT(red, 10);
  for (int y = 114; y < 122; ++y)
    for (int x = 120; x < 128; ++x) EXPECT_EQ(test::ShotColour(shot, x, y), 15) << x << "," << y;
}

// A start puts a missing "TEST.WRI" back from the shipped data, so the
// missing document is met in the screen's own test; here a document the
// user saved shorter than the range is: the help stays on its last page,
// or shows a blank one when it has none, and the program goes on.
TEST_F(OnlineHelpRun, ADocumentShorterThanTheRangeStaysOnItsLastPage) {
  const files::TextPage page = test::PageWithText(3, 2, "Nur eine Seite");
  for (const size_t pages : {0, 1}) {
    SCOPED_TRACE(std::to_string(pages) + " pages");
    Write("TEST.WRI", test::DocumentFile(std::vector<files::TextPage>(pages, page)));
    const test::RunResult r =
        RunScript(kOpenHelp + "shot opened.png\n" + kNextPage + "shot next.png\n" + kPreviousPage + "end\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const platform::RgbImage opened = test::ReadShot(Path("opened.png"));
    EXPECT_TRUE(SameText(test::ReadShot(Path("next.png")), opened));
    // The text of page 1 in colour 0, or nothing but paper.
    int ink = 0;
    for (int y = 114; y < 260; ++y)
      for (int x = 112; x < 530; ++x) ink += test::ShotColour(opened, x, y) == 0;
    EXPECT_EQ(ink > 0, pages == 1) << ink;
  }
}

}  // namespace
