// Collections through the main menu: saving the working files under a
// chosen name, loading a saved collection into them and its tiles, and
// what the user sees when a collection cannot be loaded or saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/module_files.h"
#include "platform/surface.h"
#include "screens/main_menu_fixture.h"
#include "screens/mainmenu/main_menu.h"
#include "support/headless_fixture.h"
#include "support/reference_png.h"
#include "support/shots.h"

namespace {

namespace fs = std::filesystem;
using namespace test::mainmenu;
using Names = std::vector<std::string>;

// The file dialog as it opens: the name box, its confirm and close buttons.
std::string ChooseInDialog(const std::string& name) {
  return "wait 500\nclick 230 359\nwait 100\ntype \"" + name + "\"\nkey enter\nwait 300\nclick 237 385\nwait 500\n";
}
const std::string kCancelDialog = "wait 500\nclick 58 100\nwait 500\n";
// A message box beeps before it listens.
const std::string kMessageOk = "wait 1500\nclick 320 250\nwait 500\n";

class MainMenuCollectionTest : public ::testing::Test {
 protected:
  MainMenuCollectionTest() { test::CopyAllShipped(); }
  int Pixel(int x, int y) const { return platform::Screen().Pixel(x, y); }
  test::TempDir dir;
  screens::MainMenu menu;
};

TEST_F(MainMenuCollectionTest, SavingCopiesTheWorkingFilesOut) {
  WriteWorkingModules({"Lauflicht", "Blitz", "Welle"});
  const Bytes working = test::ReadFile("0815.MOD");
  RunMainMenu(menu, "wait 200\nshot before.png\nclick " + kSave + "\n" + ChooseInDialog("SHOW1.MOD") +
                        "shot after.png\nend\n");
  EXPECT_EQ(test::ReadFile("SHOW1.MOD"), working);
  EXPECT_EQ(test::ReadFile("SHOW1.Idx"), CountFile(3));
  EXPECT_EQ(test::ReadFile("0815.MOD"), working);
  // The save icon's own press bevel is the only thing drawn.
  EXPECT_EQ(Shot("before.png").rgb, Shot("after.png").rgb);
}

// Slots 31 to 35 show only their tops above the window's bottom frame.
TEST_F(MainMenuCollectionTest, LoadingASmallerCollectionLeavesNoTileInThePartlyShownRow) {
  test::WriteFile("SHOW1.MOD", ModuleFile({"Eins", "Zwei"}));
  test::WriteFile("SHOW1.Idx", CountFile(2));
  Names many;
  for (int k = 1; k <= 33; ++k) many.push_back('M' + std::to_string(k));
  WriteWorkingModules(many);
  RunMainMenu(menu, "wait 200\nshot before.png\nclick " + kLoad + "\n" + ChooseInDialog("SHOW1.MOD") +
                        "shot after.png\nend\n");
  ASSERT_EQ(menu.ModuleCount, 2);
  const platform::RgbImage before = Shot("before.png"), after = Shot("after.png");
  int tile_pixels_before = 0;
  for (int k = 31; k <= 33; ++k) {
    const int x1 = 100 * (k - 30) - 5;
    for (int y = 460; y <= 469; ++y)
      for (int x = x1; x < x1 + 56; ++x) {
        EXPECT_EQ(test::ShotColour(after, x, y), 15) << k << " at " << x << "," << y;
        if (test::ShotColour(before, x, y) != 15) ++tile_pixels_before;
      }
  }
  EXPECT_GT(tile_pixels_before, 0);                // the tiles were there
  EXPECT_EQ(test::ShotColour(after, 100, 470), test::ShotColour(before, 100, 470));  // the frame stays
}

TEST_F(MainMenuCollectionTest, LoadingReplacesTheTilesAndKeepsTheCurrentModule) {
  test::WriteFile("SHOW1.MOD", ModuleFile({"Eins", "Zwei", "Drei"}));
  test::WriteFile("SHOW1.Idx", CountFile(3));
  Names seven;
  for (int k = 1; k <= 7; ++k) seven.push_back("Alt" + std::to_string(k));
  WriteWorkingModules(seven);
  const Bytes old_working = test::ReadFile("0815.MOD");
  // Tile 5 is current before the load.
  RunMainMenu(menu, "wait 200\ndclick 510 115\nwait 300\nclick " + kLoad + "\n" + ChooseInDialog("SHOW1.MOD") +
                        "shot loaded.png\nend\n");

  EXPECT_EQ(menu.ModuleCount, 3);
  EXPECT_EQ(test::ReadFile("Index.Dat"), CountFile(3));
  const Bytes working = test::ReadFile("0815.MOD");
  const Bytes saved = ModuleFile({"Eins", "Zwei", "Drei"});
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Record(working, k), Record(saved, k)) << k;
  // Records of the old use stay behind the new count.
  for (int k = 4; k <= 7; ++k) EXPECT_EQ(Record(working, k), Record(old_working, k)) << k;
  ASSERT_EQ(menu.Pages[1].Tiles.size(), 3u);
  EXPECT_EQ(menu.Pages[1].Tiles[2]->Name, "Drei");
  EXPECT_EQ(menu.Pages[1].Tiles[2]->Id, "Seq_3");
  EXPECT_EQ(menu.SelectedTile, menu.Pages[1].Tiles[0].get());
  EXPECT_EQ(Pixel(94, 99), 12);
  EXPECT_EQ(Pixel(494, 99), 15);  // the old selection's frame is gone
  // The current module stays, but no longer names a record of the new
  // collection.
  files::LightModule current = files::ReadCurrentModule();
  EXPECT_EQ(current.Name, "Alt5");
  EXPECT_EQ(current.Number, 0);
  test::ExpectShotMatchesReference("loaded.png", "main_menu_loaded");
}

TEST_F(MainMenuCollectionTest, AnEditOfTheModuleCurrentBeforeALoadBecomesANewTile) {
  test::WriteFile("SHOW1.MOD", ModuleFile({"Eins", "Zwei", "Drei"}));
  test::WriteFile("SHOW1.Idx", CountFile(3));
  WriteWorkingModules({"Alt1", "Alt2", "Alt3"});
  // Tile 2 is current; after the load the editor opens on it and closes,
  // its patterns worked out again from its lamps.
  RunMainMenu(menu, "wait 200\ndclick 210 115\nwait 300\nclick " + kLoad + "\n" + ChooseInDialog("SHOW1.MOD") +
                        "click " + kEditModSide + "\nwait 500\nclick 108 80\nwait 1000\nend\n");
  const Bytes working = test::ReadFile("0815.MOD");
  const Bytes loaded = ModuleFile({"Eins", "Zwei", "Drei"});
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Record(working, k), Record(loaded, k)) << k;
  EXPECT_EQ(menu.ModuleCount, 4);
  EXPECT_EQ(test::ReadFile("Index.Dat"), CountFile(4));
  ASSERT_EQ(menu.Pages[1].Tiles.size(), 4u);
  EXPECT_EQ(menu.Pages[1].Tiles[1]->Name, "Zwei");
  EXPECT_EQ(menu.Pages[1].Tiles[3]->Name, "Alt2");
  EXPECT_EQ(menu.Pages[1].Tiles[3]->Value, 4);
  const files::LightModule current = files::ReadCurrentModule();
  EXPECT_EQ(current.Name, "Alt2");
  EXPECT_EQ(current.Number, 4);
  EXPECT_EQ(Record(working, 4), Record(test::ReadFile("Lampen.SST"), 1));
}

TEST_F(MainMenuCollectionTest, AnEmptyCollectionLeavesOnlyEmptySlots) {
  test::WriteFile("LEER.MOD", ModuleFile({}));
  test::WriteFile("LEER.Idx", CountFile(0));
  WriteWorkingModules({"Lauflicht", "Blitz"});
  RunMainMenu(menu, "wait 200\nclick " + kLoad + "\n" + ChooseInDialog("LEER.MOD") + "click " + kPlay1 +
                        "\nwait 500\nend\n");
  EXPECT_EQ(menu.ModuleCount, 0);
  EXPECT_TRUE(menu.Pages[1].Tiles.empty());
  EXPECT_EQ(menu.SelectedTile, nullptr);
  EXPECT_EQ(Pixel(94, 99), 15);
  // Play1 needs modules: nothing opened over the grid.
  EXPECT_EQ(Pixel(370, 215), 15);
}

TEST_F(MainMenuCollectionTest, ACollectionThatCannotBeLoadedIsReportedAndTheGridStays) {
  WriteWorkingModules({"Lauflicht", "Blitz", "Welle"});
  const Bytes working = test::ReadFile("0815.MOD");
  // "OHNE.MOD" has no ".Idx"; "ABC" stands for ABC.MOD with ABC.Idx, which
  // are not there.
  test::WriteFile("OHNE.MOD", ModuleFile({"Eins"}));
  test::WriteFile("ABC", ModuleFile({"Eins"}));
  RunMainMenu(menu, "wait 200\nshot before.png\nclick " + kLoad + "\n" + ChooseInDialog("OHNE.MOD") +
                        "wait 1000\nshot message.png\nwait 500\nclick 320 250\nwait 500\nshot after.png\nclick " +
                        kLoad + "\n" + ChooseInDialog("ABC") + kMessageOk + "shot short.png\nclick " + kLoad +
                        "\n" + kCancelDialog + "shot cancelled.png\ndclick 210 115\nwait 300\nend\n");
  test::ExpectShotMatchesReference("message.png", "main_menu_load_failed");
  const auto before = Shot("before.png").rgb;
  EXPECT_EQ(before, Shot("after.png").rgb);
  EXPECT_EQ(before, Shot("short.png").rgb);
  EXPECT_EQ(before, Shot("cancelled.png").rgb);
  EXPECT_EQ(test::ReadFile("0815.MOD"), working);
  EXPECT_EQ(test::ReadFile("Index.Dat"), CountFile(3));
  // Still usable: the tiles answer.
  ASSERT_EQ(menu.Pages[1].Tiles.size(), 3u);
  EXPECT_EQ(menu.SelectedTile, menu.Pages[1].Tiles[1].get());
  EXPECT_EQ(Record(test::ReadFile("Lampen.SST"), 1), Record(working, 2));
}

TEST_F(MainMenuCollectionTest, ACollectionThatCannotBeSavedIsReported) {
  WriteWorkingModules({"Lauflicht"});
  const Bytes protected_bytes = ModuleFile({"Alt"});
  test::WriteFile("FEST.MOD", protected_bytes);
  fs::permissions("FEST.MOD", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The dialog asks before it hands over an existing file: "Ok".
  RunMainMenu(menu, "wait 200\nshot before.png\nclick " + kSave + "\n" + ChooseInDialog("FEST.MOD") +
                        "wait 1500\nclick 240 250\nwait 1000\nshot message.png\nwait 500\nclick 320 250\nwait 500\nshot after.png\nend\n");
  EXPECT_NE(Shot("before.png").rgb, Shot("message.png").rgb);
  EXPECT_EQ(Shot("before.png").rgb, Shot("after.png").rgb);
  EXPECT_EQ(test::ReadFile("FEST.MOD"), protected_bytes);
  EXPECT_FALSE(fs::exists("FEST.Idx"));
}

}  // namespace
