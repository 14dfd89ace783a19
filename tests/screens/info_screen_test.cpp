// The information page of the main menu: its picture with the stroked
// title, closed only by "ZUM PROGRAMM", and the main menu as it was after.

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "platform/surface.h"
#include "screens/main_menu_fixture.h"
#include "screens/mainmenu/main_menu.h"
#include "support/headless_fixture.h"
#include "support/reference_png.h"

namespace {

using namespace test::mainmenu;

const std::string kCloseButton = "108 91", kHelpButton = "527 91", kZumProgramm = "318 325";

class InfoScreenTest : public ::testing::Test {
 protected:
  InfoScreenTest() {
    test::CopyAllShipped();
    WriteWorkingModules({"Lauflicht", "Blitz", "Welle"});
  }
  test::TempDir dir;
  screens::MainMenu menu;
};

int Pixel(int x, int y) { return platform::Screen().Pixel(x, y); }

TEST_F(InfoScreenTest, ThePageShowsTheTitleInsideItsBox) {
  RunMainMenu(menu, "wait 200\nclick " + kInfo + "\nwait 300\nshot info.png\nend\n");
  EXPECT_EQ(menu.CurrentPage, 5);
  int red = 0, grey = 0;
  // Inside the panel's bevel.
  for (int y = 112; y <= 298; ++y)
    for (int x = 112; x <= 524; ++x) {
      const int c = Pixel(x, y);
      const bool in_title_box = y <= 180;
      if (c == 12) ++red;
      if (c == 8) ++grey;
      if (!in_title_box) EXPECT_EQ(c, 15) << x << "," << y;
      else EXPECT_TRUE(c == 15 || c == 12 || c == 8) << x << "," << y;
    }
  EXPECT_GT(red, 200);
  EXPECT_GT(grey, 200);
  // Back to the 8 x 8 font for whatever the main menu writes next.
  EXPECT_EQ(platform::GetTextSettings().font, platform::kDefaultFont);
  EXPECT_EQ(platform::GetTextSettings().size, 1);
  test::ExpectShotMatchesReference("info.png", "info_screen");
}

TEST_F(InfoScreenTest, OnlyZumProgrammClosesItAndTheMainMenuIsAsBefore) {
  // The title-bar buttons, the tiles under the window and the main menu's
  // own buttons beside it do nothing while the page is open.
  RunMainMenu(menu, "wait 200\nshot before.png\nclick " + kInfo + "\nwait 300\nclick " + kCloseButton +
                        "\nwait 300\nclick " + kHelpButton + "\nwait 300\nshot open.png\ndclick 210 115\nwait 300\nclick " +
                        kQuitIcon + "\nwait 1000\nshot still_open.png\nclick " + kZumProgramm +
                        "\nwait 300\nshot after.png\nend\n");
  const platform::RgbImage open = Shot("open.png");
  auto shown = [&open](int x, int y) { return open.rgb[size_t(y * 640 + x) * 3 + 2]; };
  EXPECT_EQ(shown(300, 250), platform::Screen().Shown(15).b);  // the panel
  EXPECT_EQ(shown(200, 320), platform::Screen().Shown(7).b);   // the button face
  EXPECT_EQ(open.rgb, Shot("still_open.png").rgb);
  EXPECT_EQ(menu.CurrentPage, 1);
  EXPECT_EQ(menu.QuitLoop, 0);
  EXPECT_EQ(Shot("before.png").rgb, Shot("after.png").rgb);
  EXPECT_EQ(Record(test::ReadFile("Lampen.SST"), 1), ModuleBytes("Lauflicht", 1));
}

TEST_F(InfoScreenTest, TheMenuBarDoesNotOpenBehindThePage) {
  // "Datei" and its row "Sammlung laden" are clicked while the page is
  // open: no drop-down, no file dialog, no new grid on the page.
  RunMainMenu(menu, "wait 200\nshot before.png\nclick " + kInfo + "\nwait 300\nshot open.png\nclick 30 39\nwait 500\n" +
                        "shot title.png\n" + FileMenuRow(2) + "wait 500\nshot row.png\nclick " + kZumProgramm +
                        "\nwait 300\nshot after.png\nclick 30 39\nwait 500\nshot menu.png\nend\n");
  const auto open = Shot("open.png").rgb;
  EXPECT_EQ(open, Shot("title.png").rgb);
  EXPECT_EQ(open, Shot("row.png").rgb);
  EXPECT_EQ(menu.ModuleCount, 3);
  EXPECT_EQ(Shot("before.png").rgb, Shot("after.png").rgb);
  // Once the page is closed the menu bar opens again.
  EXPECT_NE(Shot("after.png").rgb, Shot("menu.png").rgb);
  EXPECT_EQ(menu.MenuBarActive, 1);
}

TEST_F(InfoScreenTest, TheSelectionOutlivesThePage) {
  // Opening a page forgets the selected tile; the main menu keeps it, so
  // the next double click takes the frame off the first tile.
  RunMainMenu(menu, "wait 200\nclick " + kInfo + "\nwait 300\nclick " + kZumProgramm +
                        "\nwait 300\ndclick 210 115\nwait 300\nend\n");
  ASSERT_EQ(menu.Pages[1].Tiles.size(), 3u);
  EXPECT_EQ(menu.SelectedTile, menu.Pages[1].Tiles[1].get());
  EXPECT_EQ(Pixel(94, 99), 15);
  EXPECT_EQ(Pixel(194, 99), 12);
}

}  // namespace
