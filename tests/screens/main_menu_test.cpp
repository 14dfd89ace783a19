// The main menu in-process: its start-up with and without working files,
// the tile grid and its captions, the commands that need modules, quitting,
// and the pictures of the start screen and an open drop-down.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/module.h"
#include "files/hand_over.h"
#include "files/module_files.h"
#include "files/setup_record.h"
#include "files/user_palette.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/surface.h"
#include "screens/mainmenu/main_menu.h"
#include "screens/main_menu_fixture.h"
#include "screens/mainmenu/tile_grid.h"
#include "support/headless_fixture.h"
#include "support/reference_png.h"
#include "ui/image_store.h"

namespace {

namespace fs = std::filesystem;
using namespace test::mainmenu;
using Names = std::vector<std::string>;

// Each test drives a real main menu from a script of clicks and waits, then judges the run by the
// menu's fields, the files on the disk and the pixels left on the screen. The members are built
// before the constructor's body runs, so dir exists when the shipped data is copied. Being
// declared after dir, menu is destroyed before it. Tests that run several cases build a menu of
// their own for each round.
class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() { test::CopyAllShipped(); }
  test::TempDir dir;
  screens::MainMenu menu;
};

// Gives the colour index, not an RGB value. The screen can still be read after RunMainMenu has
// returned, so tests look at the last picture without taking a shot.
int Pixel(int x, int y) { return platform::Screen().Pixel(x, y); }

TEST_F(MainMenuTest, FirstStartMakesTheWorkingFilesAndShowsNoTile) {
  // Hand-over files left from an earlier run start empty.
  files::WriteHandOver("Open.SST", {"ALT.MOD", "/tmp"}, true);
  files::WriteHandOver("Save.SST", {"ALT.MOD", "/tmp"}, true);
  std::string script = "wait 1500\nshot before.png\n";
  // These commands are clicked with no module in the working files. The shots before and after the
  // row of clicks must come out equal, so any window left open would show.
  for (const std::string& at : {kSave, kPlay1, kPlay2, kEditModTop, kEditModSide, kEditVid})
    script += "click " + at + "\nwait 300\n";
  script += "shot after.png\nend\n";
  RunMainMenu(menu, script);

  EXPECT_EQ(test::ReadFile("Index.Dat"), CountFile(0));
  EXPECT_EQ(fs::file_size("0815.MOD"), 0u);
  EXPECT_EQ(fs::file_size("Lampen.SST"), 0u);
  // Both files were given the name ALT.MOD above, so an empty name here proves that start-up
  // rewrote them.
  for (const char* hand_over : {"Open.SST", "Save.SST"}) {
    EXPECT_TRUE(files::ReadHandOver(hand_over).HandOverName.empty()) << hand_over;
  }
  EXPECT_EQ(menu.ModuleCount, 0);
  EXPECT_TRUE(menu.Pages[1].Tiles.empty());
  EXPECT_EQ(menu.SelectedTile, nullptr);
  // The loop ended because the script did. A quit through the menu would leave 1 here.
  EXPECT_EQ(menu.QuitLoop, 0);
  // The commands that need modules did nothing: no screen opened, nothing
  // written, the picture as it was.
  EXPECT_EQ(Shot("before.png").rgb, Shot("after.png").rgb);
  EXPECT_EQ(fs::file_size("0815.MOD"), 0u);
  EXPECT_EQ(fs::file_size("Lampen.SST"), 0u);
  // The shot taken before the clicks is the one compared, so the reference shows the start screen
  // untouched.
  test::ExpectShotMatchesReference("before.png", "main_menu_first_start");
}

TEST_F(MainMenuTest, ModulesBecomeTilesAndTheFirstIsCurrent) {
  WriteWorkingModules({"Lauflicht", "Blitz", "Welle"});
  // Kept from before the run, both as the source for the record comparison and to show at the end
  // that start-up leaves the module file alone.
  const Bytes working = test::ReadFile("0815.MOD");
  RunMainMenu(menu, "wait 200\nshot tiles.png\nend\n");

  // An ASSERT, because the loop below indexes the tiles and must not run past a shorter list.
  ASSERT_EQ(menu.Pages[1].Tiles.size(), 3u);
  const Names names{"Lauflicht", "Blitz", "Welle"};
  // Ids and values count from 1 while the vector counts from 0. Tile 3 is at index 2 with the id
  // "Seq_3".
  for (int k = 1; k <= 3; ++k) {
    const core::Tile& t = *menu.Pages[1].Tiles[size_t(k - 1)];
    EXPECT_EQ(t.Id, "Seq_" + std::to_string(k));
    EXPECT_EQ(t.Name, names[size_t(k - 1)]);
    EXPECT_EQ(t.Value, k);
    // Holds for the first row of five. Tile 3 spans x 295 to 340.
    EXPECT_EQ(t.X1, 100 * k - 5);
    EXPECT_EQ(t.Y1, 100);
    EXPECT_EQ(t.X2, 100 * k + 40);
    EXPECT_EQ(t.Y2, 130);
  }
  // The page owns its tiles and SelectedTile points at one of them, so the test compares
  // addresses, not contents.
  EXPECT_EQ(menu.SelectedTile, menu.Pages[1].Tiles.front().get());
  // Framed in colour 12, the others not.
  EXPECT_EQ(Pixel(94, 99), 12);
  // Tile 1 starts at (95, 100), so this pixel and the one diagonally outside it show that the
  // frame covers the picture's corner as well as the line around it.
  EXPECT_EQ(Pixel(95, 100), 12);
  // The same outer corner for tile 2, whose picture starts at x 195.
  EXPECT_EQ(Pixel(194, 99), 15);
  // The first module is the current one.
  EXPECT_EQ(Record(test::ReadFile("Lampen.SST"), 1), Record(working, 1));
  EXPECT_EQ(test::ReadFile("0815.MOD"), working);
  // The pixel checks above name the tile whose frame is wrong; this one covers the rest of the
  // picture.
  test::ExpectShotMatchesReference("tiles.png", "main_menu_three_tiles");
}

TEST_F(MainMenuTest, PageOneHoldsItsWidgetsInOrder) {
  WriteWorkingModules({"Lauflicht"});
  RunMainMenu(menu, "wait 100\nend\n");
  struct Push {
    const char* caption;
    const char* id;
    int16_t x1, y1, x2, y2;
  };
  // The order matters, since entry i is compared with button i. The entries with an empty id are
  // the headings of the button groups, and "QOR_Ende1" stands for both the close box and "EXIT".
  const std::vector<Push> buttons{
      {"\x17", "QOR_Ende1", 11, 11, 28, 29},     {"?", "QOR_Help", 612, 11, 629, 29},
      {"DISK OPERATIONS:", "", 11, 50, 150, 69}, {"PLAYERS:", "", 206, 50, 283, 69},
      {"VIDEO:", "", 395, 50, 457, 69},           {"EDIT:", "", 485, 50, 540, 69},
      {"EXIT", "QOR_Ende1", 569, 50, 629, 69},
  };
  const auto& got = menu.Pages[1].Buttons;
  ASSERT_EQ(got.size(), buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Push& want = buttons[i];
    EXPECT_EQ(got[i]->Caption, want.caption) << i;
    EXPECT_EQ(got[i]->Id, want.id) << i;
    // Comparing the four corners as one vector makes a failure print the whole rectangle.
    EXPECT_EQ((std::vector<int16_t>{got[i]->X1, got[i]->Y1, got[i]->X2, got[i]->Y2}),
              (std::vector<int16_t>{want.x1, want.y1, want.x2, want.y2}))
        << i;
    // The first two entries, the close box and the help button in the title bar, are checked for
    // caption, id and place but not for these colours.
    if (i >= 2) {
      EXPECT_EQ((std::vector<int16_t>{got[i]->LightColour, got[i]->DarkColour, got[i]->FillColour,
                                      got[i]->TextColour, got[i]->BevelInset, got[i]->Trigger}),
                (std::vector<int16_t>{15, 0, 7, 0, 1, 30}))
          << i;
    }
  }
  struct IconAt {
    const char* id;
    int16_t icon, x, y;
  };
  // Ids are not unique here: "EditMod" is in the top row with icon 85 and in the side column with
  // icon 94, and the last icon shares "QOR_Ende1" with two of the buttons above. An icon therefore
  // has to be told apart by its position in the list. The top row steps by 28 pixels inside a
  // group, the side column by 40.
  const std::vector<IconAt> icons{
      {"Load", 80, 151, 51},       {"Save", 81, 179, 51},       {"Play1", 82, 284, 51},
      {"Play2", 83, 312, 51},      {"Play3", 84, 340, 51},      {"EditVid", 87, 368, 51},
      {"VideoRec", 86, 458, 51},   {"EditMod", 85, 541, 51},    {"Switcher", 90, 589, 70},
      {"L", 91, 589, 110},         {"R", 92, 589, 150},         {"HelpPage", 93, 589, 190},
      {"EditMod", 94, 589, 230},   {"Help", 95, 589, 270},      {"Info", 96, 589, 310},
      {"SetPalette", 97, 589, 350}, {"SetLampen", 98, 589, 390}, {"QOR_Ende1", 99, 589, 430},
  };
  const auto& got_icons = menu.Pages[1].IconButtons;
  ASSERT_EQ(got_icons.size(), icons.size());
  for (size_t i = 0; i < icons.size(); ++i) {
    EXPECT_EQ(got_icons[i]->Id, icons[i].id) << i;
    EXPECT_EQ(got_icons[i]->IconIndex, icons[i].icon) << i;
    EXPECT_EQ(got_icons[i]->X1, icons[i].x) << i;
    EXPECT_EQ(got_icons[i]->Y1, icons[i].y) << i;
    EXPECT_EQ(got_icons[i]->Trigger, 30) << i;
    EXPECT_EQ(got_icons[i]->BevelStyle, 1) << i;
  }
  EXPECT_EQ(menu.MenuBarActive, 1);
  EXPECT_EQ(menu.MenuPage, 1);
}

TEST_F(MainMenuTest, ThePaletteSwitchAppliesTheUserPalette) {
  // Starting from the shipped records means that just the switch and colour 15 differ from the
  // normal state.
  files::SetupRecord setup = files::ReadSetupFile();
  files::UserPalette palette = files::ReadPaletteFile("USRPAL.PAL");
  palette.red[15] = 10;
  palette.green[15] = 20;
  palette.blue[15] = 30;
  files::WritePaletteFile("USRPAL.PAL", palette);
  // Off comes first, so the user's colours cannot be left over from an earlier round when the
  // standard white is expected.
  for (uint8_t on : {0, 1}) {
    setup.PaletteOn = on;
    files::WriteSetupFile(setup);
    screens::MainMenu m;
    RunMainMenu(m, "wait 1500\nend\n");
    const platform::DacColour white = platform::Screen().Dac(15);
    // DAC values run from 0 to 63, so 63 in all three parts is full white. The cast to int makes
    // the message print a number, as a uint8_t would be printed as a character.
    EXPECT_EQ(white.red, on ? 10 : 63) << int(on);
    EXPECT_EQ(white.green, on ? 20 : 63) << int(on);
    EXPECT_EQ(white.blue, on ? 30 : 63) << int(on);
  }
}

TEST_F(MainMenuTest, SlotsRunFiveToARow) {
  // The cases are the two ends of the first row, the start of the second and the end of the sixth.
  // Columns are 100 pixels apart and rows 60. Slot 30 has four columns before it and five rows
  // above it, which gives x 95 + 400 = 495 and y 100 + 300 = 400. The caption starts 20 pixels
  // left of the picture and 40 below its top.
  struct Case {
    int k, picture_x, picture_y;
    core::Rect clickable, caption;
  } cases[] = {
      {1, 95, 100, {95, 100, 140, 130}, {75, 140, 160, 150}},
      {5, 495, 100, {495, 100, 540, 130}, {475, 140, 560, 150}},
      {6, 95, 160, {95, 160, 140, 190}, {75, 200, 160, 210}},
      {30, 495, 400, {495, 400, 540, 430}, {475, 440, 560, 450}},
  };
  for (const Case& c : cases) {
    const screens::TileSlot s = screens::SlotGeometry(c.k);
    EXPECT_EQ(s.picture_x, c.picture_x) << c.k;
    EXPECT_EQ(s.picture_y, c.picture_y) << c.k;
    // Both rectangles go through the same four checks, the clickable one first.
    for (auto [got, want] : {std::pair{s.clickable, c.clickable}, std::pair{s.caption, c.caption}}) {
      EXPECT_EQ(got.x1, want.x1) << c.k;
      EXPECT_EQ(got.y1, want.y1) << c.k;
      EXPECT_EQ(got.x2, want.x2) << c.k;
      EXPECT_EQ(got.y2, want.y2) << c.k;
    }
  }
}

TEST_F(MainMenuTest, MoreThanFiftyModulesGiveFiftyTiles) {
  Names names;
  // A char plus a std::string gives a string, so the names run from "M1" to "M57".
  for (int k = 1; k <= 57; ++k) names.push_back('M' + std::to_string(k));
  WriteWorkingModules(names);
  // Slot 6 is the first of the second row; slot 31 shows its top rows at
  // the foot of the screen and can still be double-clicked there.
  RunMainMenu(menu, "wait 200\ndclick 100 470\nwait 300\nend\n");

  // The grid stops at 50 tiles, while ModuleCount below still gives all 57 modules of the file.
  ASSERT_EQ(menu.Pages[1].Tiles.size(), 50u);
  const core::Tile& sixth = *menu.Pages[1].Tiles[5];
  EXPECT_EQ(sixth.Id, "Seq_6");
  EXPECT_EQ(sixth.X1, 95);
  EXPECT_EQ(sixth.Y1, 160);
  EXPECT_EQ(sixth.X2, 140);
  EXPECT_EQ(sixth.Y2, 190);
  EXPECT_EQ(menu.Pages[1].Tiles.back()->Id, "Seq_50");
  EXPECT_EQ(menu.ModuleCount, 57);
  // Slot 31 begins the seventh row at (95, 460), so the double click at (100, 470) falls on its
  // picture. Its tile is at index 30.
  EXPECT_EQ(menu.SelectedTile, menu.Pages[1].Tiles[30].get());
  EXPECT_EQ(Record(test::ReadFile("Lampen.SST"), 1), ModuleBytes("M31", 31));
}

TEST_F(MainMenuTest, TilesBelowTheWindowKeepItsBottomFrame) {
  auto names = [](int n) {
    Names list;
    for (int k = 1; k <= n; ++k) list.push_back('M' + std::to_string(k));
    return list;
  };
  // Ten rows of 640 pixels, gathered row by row, so two bands can be compared as a whole.
  auto band = [] {  // the window's bottom frame, below the client area
    std::vector<int> pixels;
    for (int y = 470; y <= 479; ++y)
      for (int x = 0; x <= 639; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  // Three tiles stay in the first row, far from the bottom, so this run gives the frame as it
  // looks with nothing drawn near it.
  WriteWorkingModules(names(3));
  RunMainMenu(menu, "wait 200\nend\n");
  const std::vector<int> frame = band();

  // A tile can reach slot 31 in two ways: drawn with the others at start-up, or added later when
  // the editor closes on a new module. Both must stop at the client area's edge.
  struct Case {
    const char* what;
    int modules;
    std::string script;
  } cases[] = {
      {"35 tiles at start-up", 35, ""},
      {"a new module in slot 31", 30, FileMenuRow(1) + "click 108 80\nwait 500\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWorkingModules(names(c.modules));
    screens::MainMenu m;
    RunMainMenu(m, "wait 200\n" + c.script + "end\n");
    // The first case has 35 tiles and the second ends with 31. Without slot 31 the band would
    // match for the wrong reason.
    ASSERT_GE(m.Pages[1].Tiles.size(), 31u);
    EXPECT_EQ(band(), frame);
    // The top rows of slot 31's picture show at the foot of the client
    // area, as those of slot 2 do.
    for (int y = 0; y < 10; ++y)
      for (int x = 1; x <= 50; ++x) ASSERT_EQ(Pixel(95 + x, 460 + y), Pixel(195 + x, 100 + y)) << x << "," << y;
  }
}

TEST_F(MainMenuTest, TheLampStripStaysOverTheGridsBottomRow) {
  // The digital player shows the strip (dark once it stops); then the
  // bottom row of the grid is drawn again under it.
  const std::string play = "click " + kPlay1 + "\nwait 500\nclick 188 328\nwait 300\nclick 108 171\nwait 500\n";
  // The two scripts reach the bottom row differently. One appends tile 27 to 26 modules, the other
  // selects the existing tile 27 at (210, 415), toggles a lamp and closes the editor.
  struct Case {
    const char* what;
    int modules;
    std::string script;
  } cases[] = {
      {"a new module in slot 27", 26, FileMenuRow(1) + "click 108 80\nwait 500\n"},
      {"tile 27 edited", 27, "dclick 210 415\nwait 300\nclick " + kEditModSide + "\nwait 500\nclick 117 107\nwait 200\n" +
                                 "click 108 80\nwait 1000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Names names;
    for (int k = 1; k <= c.modules; ++k) names.push_back('M' + std::to_string(k));
    WriteWorkingModules(names);
    screens::MainMenu m;
    RunMainMenu(m, "wait 200\n" + play + "shot strip.png\n" + c.script + "end\n");
    // Both cases end at 27, one by adding a tile and the other by storing the edit in place.
    ASSERT_EQ(m.Pages[1].Tiles.size(), 27u);
    // Taken after the player was closed and before the tile is redrawn, so it holds the strip as
    // it must still look at the end.
    const platform::RgbImage strip = Shot("strip.png");
    const platform::RgbImage now = platform::CaptureScreen();
    // Lamps 2 and 3, whose upper halves lie in the slot's picture.
    for (int y = 436; y <= 454; ++y)
      for (int x = 195; x <= 247; ++x) {
        // Offset of the pixel's red byte: rows of 640 pixels, three bytes each. For (195, 436)
        // that is (436 * 640 + 195) * 3 = 837705.
        const size_t i = (size_t(y) * 640 + size_t(x)) * 3;
        ASSERT_EQ(now.rgb[i], strip.rgb[i]) << x << "," << y;
      }
  }
}

TEST_F(MainMenuTest, ALongNameIsCutToTheWindow) {
  WriteWorkingModules({std::string(255, 'X'), "Blitz"});
  RunMainMenu(menu, "wait 200\nend\n");
  ASSERT_EQ(menu.Pages[1].Tiles.size(), 2u);
  // The cut concerns the drawing alone; the tile keeps the whole name.
  EXPECT_EQ(menu.Pages[1].Tiles[0]->Name.size(), 255u);
  // The caption row of slot 1 (y 141..148): the text reaches from the left
  // to the right edge of the client area, and the frames beside it keep
  // their colours.
  bool text_at_left = false, text_at_right = false;
  // All eight rows of the caption are scanned, because one row of a letter may have no text pixel
  // in the columns looked at. A single hit at each side is enough.
  for (int y = 141; y <= 148; ++y) {
    for (int x = 2; x <= 8; ++x) EXPECT_EQ(Pixel(x, y), 3) << x << "," << y;
    for (int x = 632; x <= 638; ++x) EXPECT_EQ(Pixel(x, y), 3) << x << "," << y;
    // The dark line between the frame and the client area. Text running over the frame would be
    // caught in the columns outside it.
    EXPECT_EQ(Pixel(9, y), 0);
    EXPECT_EQ(Pixel(631, y), 0);
    for (int x = 11; x <= 18; ++x) text_at_left |= Pixel(x, y) == 0;
    for (int x = 622; x <= 629; ++x) text_at_right |= Pixel(x, y) == 0;
  }
  EXPECT_TRUE(text_at_left);
  EXPECT_TRUE(text_at_right);
}

TEST_F(MainMenuTest, DoubleClickingATileMakesItsModuleCurrent) {
  WriteWorkingModules({"Lauflicht", "Blitz", "Welle"});
  const Bytes working = test::ReadFile("0815.MOD");
  // The single click goes to tile 3 and the double click to tile 2. Had the single click selected
  // anything, the shot between them would show tile 3 framed.
  RunMainMenu(menu, "wait 200\nclick 310 115\nwait 600\nshot single.png\ndclick 210 115\nwait 300\nend\n");
  // A single click changed nothing.
  EXPECT_EQ(Shot("single.png").rgb[(99 * 640 + 294) * 3], platform::Screen().Shown(15).r);
  ASSERT_EQ(menu.Pages[1].Tiles.size(), 3u);
  EXPECT_EQ(menu.SelectedTile, menu.Pages[1].Tiles[1].get());
  EXPECT_EQ(Pixel(94, 99), 15);  // the old frame is gone
  // Colour 12 has moved on to tile 2, so one tile is framed at a time here.
  EXPECT_EQ(Pixel(194, 99), 12);
  // Tile 2 stands for record 2 of the module file, and the current module lies in record 1 of
  // "Lampen.SST".
  EXPECT_EQ(Record(test::ReadFile("Lampen.SST"), 1), Record(working, 2));
}

TEST_F(MainMenuTest, LaunchedScreensOpenOverTheMainMenuAndGiveItBack) {
  WriteWorkingModules({"Lauflicht", "Blitz"});
  const std::string palette_close = "108 171", setup_close = "108 121", player_close = "108 171";
  // Each screen is opened twice, by its icon and by its menu row, and both ways use the same
  // closing click.
  struct Case {
    const char* what;
    std::string open, close;
  } cases[] = {
      {"SetPalette", "click " + kSetPalette + "\n", palette_close},
      {"Optionen row 1", MenuEntry(250, 260, 67), palette_close},
      {"SetLampen", "click " + kSetLampen + "\n", setup_close},
      {"Optionen row 2", MenuEntry(250, 260, 83), setup_close},
      {"Play1", "click " + kPlay1 + "\n", player_close},
      {"Module row 3", MenuEntry(190, 200, 99), player_close},
  };
  for (const Case& c : cases) {
    screens::MainMenu m;
    RunMainMenu(m, "wait 200\nshot before.png\n" + c.open + "wait 500\nshot open.png\nclick " + c.close +
                       "\nwait 500\nshot after.png\nend\n");
    // Without this check the next one would also pass if the click had opened nothing at all.
    EXPECT_NE(Shot("before.png").rgb, Shot("open.png").rgb) << c.what;
    EXPECT_EQ(Shot("before.png").rgb, Shot("after.png").rgb) << c.what;
    EXPECT_EQ(m.QuitLoop, 0) << c.what;
  }
}

TEST_F(MainMenuTest, AnEditedModuleThatNamesNoRecordBecomesANewTile) {
  // Record 1 names record `number`: 0 as a module current before a load,
  // or a number beyond the count in a hand-made file. Its steps agree with
  // its lamps, so closing the editor alone changes nothing.
  struct Case {
    // The number written into record 1, whether the script toggles a lamp, and whether a fourth
    // module must result. The last case is the counterpart: number 1 is valid, so the edit goes
    // back without a new tile.
    int16_t number;
    bool lamp_toggled;
    bool appended;
  } cases[] = {{0, false, false}, {0, true, true}, {9, true, true}, {-1, true, true}, {1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Number " + std::to_string(c.number) + (c.lamp_toggled ? ", edited" : ", unchanged"));
    // A directory for each case, because an appended record would otherwise still be there in the
    // next one.
    test::TempDir own;
    test::CopyAllShipped();
    // Record 0 comes first as zero bytes, so module k lies in record k and the file has four
    // records for three modules.
    Bytes file(files::kLightModuleBytes, 0);
    for (int k = 1; k <= 3; ++k) {
      files::LightModule m = files::NewLightModule();
      m.Name = 'M' + std::to_string(k);
      m.Number = k == 1 ? c.number : int16_t(k);
      const auto b = files::EncodeLightModule(m);
      file.insert(file.end(), b.begin(), b.end());
    }
    test::WriteFile("0815.MOD", file);
    // The count leaves out record 0.
    test::WriteFile("Index.Dat", CountFile(3));
    screens::MainMenu m;
    RunMainMenu(m, "wait 200\nclick " + kEditModSide + "\nwait 500\n" +
                       (c.lamp_toggled ? "click 117 107\nwait 200\n" : "") + "click 108 80\nwait 1000\nend\n");

    const Bytes working = test::ReadFile("0815.MOD");
    const files::LightModule current = files::ReadCurrentModule();
    // Lamp 1 of step 1 is the one the script clicks, so this shows in each case whether the edit
    // reached the current module.
    EXPECT_EQ(current.Matrix[0][0] != 0, c.lamp_toggled);
    if (c.appended) {
      // The edited copy becomes module 4: the count, the index file, the tile and the record's own
      // number must all agree. Record 1, where the copy came from, stays byte for byte as it was.
      EXPECT_EQ(m.ModuleCount, 4);
      EXPECT_EQ(test::ReadFile("Index.Dat"), CountFile(4));
      ASSERT_EQ(m.Pages[1].Tiles.size(), 4u);
      EXPECT_EQ(m.Pages[1].Tiles[3]->Name, "M1");
      EXPECT_EQ(current.Number, 4);
      EXPECT_EQ(Record(working, 4), Record(test::ReadFile("Lampen.SST"), 1));
      EXPECT_EQ(Record(working, 1), Record(file, 1));
    } else {
      // Covers the unchanged module and the one stored in place. Neither makes the file longer.
      EXPECT_EQ(m.ModuleCount, 3);
      EXPECT_EQ(m.Pages[1].Tiles.size(), 3u);
      EXPECT_EQ(working.size(), file.size());
    }
  }
}

TEST_F(MainMenuTest, AnEditorRefusedForLackOfMemoryStoresNothing) {
  // The first start's "Lampen.SST" is empty: reading a module from it
  // after an editor that never ran would end the program.
  test::StartHeadless("wait 1500\n" + FileMenuRow(1) + "wait 1500\nclick 320 250\nwait 500\nend\n");
  // The image store is closed before the memory is set up anew and opened again afterwards, so
  // that it lives in the small heap. This has to happen between StartHeadless and Init, which is
  // why the test does not use RunMainMenu.
  ui::CloseImageStore();
  platform::ConfigureMemory({.heap_bytes = 40000, .extended_available_kb = 0});
  ui::InitImageStore();
  try {
    menu.Init();
    menu.RunEventLoop();
  } catch (const platform::ExitProgram&) {
  }
  // The refusal leaves the main menu running until the script ends.
  EXPECT_EQ(menu.QuitLoop, 0);
  EXPECT_EQ(menu.ModuleCount, 0);
  EXPECT_TRUE(menu.Pages[1].Tiles.empty());
  // Had the refused editor counted as finished, a module would have been appended and the count
  // would be 1.
  EXPECT_EQ(test::ReadFile("Index.Dat"), CountFile(0));
  EXPECT_EQ(fs::file_size("Lampen.SST"), 0u);
}

TEST_F(MainMenuTest, TheQuitQuestionAnsweredNoChangesNothing) {
  // A key answers the question with its second button. (The "EXIT"
  // button's dark bevel turns grey once pressed, so the icon comes first.)
  RunMainMenu(menu, "wait 1500\nshot before.png\nclick " + kQuitIcon +
                        "\nwait 1000\nkey 'x'\nwait 600\nshot after.png\nclick " + kExit +
                        "\nwait 1000\nclick " + kQuestionNo + "\nwait 600\nend\n");
  EXPECT_EQ(menu.QuitLoop, 0);
  // Still in graphics mode, as the menu goes on after the answer.
  EXPECT_TRUE(platform::InGraphics());
  EXPECT_EQ(Shot("before.png").rgb, Shot("after.png").rgb);
}

TEST_F(MainMenuTest, TheQuitQuestionAnsweredOkEndsTheMainMenu) {
  for (const std::string& at : {kExit, kQuitIcon}) {
    screens::MainMenu m;
    // There is no "end" line in this script: the menu has to leave its loop through the answer.
    RunMainMenu(m, "wait 1500\nclick " + at + "\nwait 1000\nclick " + kQuestionOk + "\nwait 100\n");
    EXPECT_EQ(m.QuitLoop, 1) << at;
    EXPECT_FALSE(platform::InGraphics()) << at;
  }
}

TEST_F(MainMenuTest, ProgrammBeendenEndsAtOnceWithoutAQuestion) {
  RunMainMenu(menu, "wait 1500\n" + FileMenuRow(6));
  // The script clicks no answer button, so a question here would keep QuitLoop at 0.
  EXPECT_EQ(menu.QuitLoop, 1);
  EXPECT_FALSE(platform::InGraphics());
}

TEST_F(MainMenuTest, IconsAndMenuRowsWithoutAMeaningDoNothing) {
  WriteWorkingModules({"Lauflicht"});
  // "L" and "HelpPage"; rows 4 and 5 of "Datei" give (1, 5) and (1, 6).
  RunMainMenu(menu, "wait 200\nshot before.png\nclick 607 127\nwait 300\nclick 607 207\nwait 300\n" +
                        FileMenuRow(4) + FileMenuRow(5) + "shot after.png\nend\n");
  EXPECT_EQ(menu.QuitLoop, 0);
  EXPECT_EQ(Shot("before.png").rgb, Shot("after.png").rgb);
}

TEST_F(MainMenuTest, ADropDownOverTheTiles) {
  WriteWorkingModules({"Lauflicht", "Blitz", "Welle"});
  // The entry is clicked once, which lights it up without choosing it; (60, 83) is row 2. The
  // click at (400, 300) comes after the shot and does not affect the picture.
  RunMainMenu(menu, "wait 200\nclick 30 39\nwait 300\nclick 60 83\nwait 300\nshot menu.png\nclick 400 300\nwait 300\nend\n");
  test::ExpectShotMatchesReference("menu.png", "main_menu_dropdown");
}

}  // namespace
