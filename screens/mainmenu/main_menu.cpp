/*
 * Builds the main window on page 1, keeps a grid of tiles in step with the working collection and
 * starts the other screens. Setup applies a stored palette if the set-up asks for it, registers
 * the buttons and shows the stored modules; after that, commands arrive in HandleCommand, whose
 * table maps them to a method or to another screen. ModuleCount is the number of modules the menu
 * has taken in, while the tiles stop at kMaxTiles, so the two can differ. ModuleRecord carries the
 * module in hand between the file calls and the tile drawing.
 */
#include "screens/mainmenu/main_menu.h"

#include <algorithm>
#include <memory>

#include "core/command_table.h"
#include "core/widget_id.h"
#include "data/menus/DIVUZ2.h"
#include "files/module_files.h"
#include "lamps/lamp_output.h"
#include "platform/mouse.h"
#include "platform/record_file.h"
#include "platform/speaker.h"
#include "platform/timing.h"
#include "screens/light/digital_player.h"
#include "screens/light/module_editor.h"
#include "screens/light/random_player.h"
#include "screens/light/switcher.h"
#include "screens/light/takt_player.h"
#include "screens/mainmenu/info_screen.h"
#include "screens/mainmenu/tile_grid.h"
#include "screens/paint/paint_tool.h"
#include "screens/setup/palette_editor.h"
#include "screens/setup/setup_editor.h"
#include "screens/sound/drum_player.h"
#include "screens/text/online_help.h"
#include "screens/text/text_editor.h"
#include "screens/video/video_list_player.h"
#include "screens/video/video_recorder.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/icon.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kQuestionIcon = 11;

struct PushLabel {
  int x1, y1, x2, y2;
  const char* caption;
  const char* id;
};

struct Icon {
  int icon, x, y;
  const char* id;
};

// Page 1 in registration order: the labels and "EXIT" are push buttons,
// the rest icon buttons; the top row first, then the column on the right.
constexpr PushLabel kDiskLabel{11, 50, 150, 69, "DISK OPERATIONS:", ""};
constexpr PushLabel kPlayersLabel{206, 50, 283, 69, "PLAYERS:", ""};
constexpr PushLabel kVideoLabel{395, 50, 457, 69, "VIDEO:", ""};
constexpr PushLabel kEditLabel{485, 50, 540, 69, "EDIT:", ""};
// Shares its id with the last icon of the right column, so both ask before quitting; the menu's
// kQuit entry closes without the question.
constexpr PushLabel kExitButton{569, 50, 629, 69, "EXIT", core::CloseId(1)};

void AddPush(core::Module& m, const PushLabel& b) {
  ui::AddButton(m, b.x1, b.y1, b.x2, b.y2, 15, 0, 7, 0, 1, 0, core::kTriggerLeftAny, b.caption, b.id);
}

void AddIcon(core::Module& m, const Icon& i) {
  ui::AddIconButton(m, i.icon, i.x, i.y, 0, 1, core::kTriggerLeftAny, i.id);
}

using platform::PointerHidden;

// The sign that an edit was stored.
void StoredBeep() {
  platform::Sound(1000);
  platform::DelayMs(500);
  platform::NoSound();
}

using core::kAlways;

// What a command needs.
enum Needs : unsigned {
  kModules = 1,  // the working collection holds a module
};

// An icon that stands for an entry of the menu bar chooses it as the menu
// would: the pair, then "QOR_Menue".
template <core::MenuPair kEntry>
void Choose(MainMenu& m) {
  // MenuChoice has to be set first, as the nested HandleCommand call looks the entry up by it.
  m.MenuChoice = kEntry;
  m.HandleCommand(core::kMenuCommand);
}

template <class Screen>
void Run(MainMenu&) {
  core::RunModule<Screen>();
}

}  // namespace

void MainMenu::Setup() {
  ui::InitGraphics();
  ClearOpenHandOver();
  ClearSaveHandOver();
  setup_ = files::ReadSetupFile();
  if (setup_.PaletteOn == 1) {
    palette_ = files::ReadPaletteFile(files::kUserPaletteFile);
    files::ApplyPalette(palette_);
  }
  if (!ui::OpenMenuWindow(*this, 1, 11, 49, 629, 469, 11, 8, 3, kClientColour, "ORVALUX V 1.1", "DIVUZ2")) return;
  RegisterWidgets();
  // Working files are created only when the module file is absent; the count used afterwards is
  // read back from the files in either case.
  if (!platform::FileExists(files::kWorkingModuleFile)) ModuleCount = files::CreateWorkingFiles();
  ModuleCount = files::ReadModuleCount();
  ShowWorkingModules();
}

void MainMenu::RegisterWidgets() {
  AddPush(*this, kDiskLabel);
  AddIcon(*this, {80, 151, 51, "Load"});
  AddIcon(*this, {81, 179, 51, "Save"});
  AddPush(*this, kPlayersLabel);
  AddIcon(*this, {82, 284, 51, "Play1"});
  AddIcon(*this, {83, 312, 51, "Play2"});
  AddIcon(*this, {84, 340, 51, "Play3"});
  AddIcon(*this, {87, 368, 51, "EditVid"});
  AddPush(*this, kVideoLabel);
  AddIcon(*this, {86, 458, 51, "VideoRec"});
  AddPush(*this, kEditLabel);
  AddIcon(*this, {85, 541, 51, "EditMod"});
  AddPush(*this, kExitButton);
  constexpr Icon kColumn[] = {
      {90, 589, 70, "Switcher"},  {91, 589, 110, "L"},          {92, 589, 150, "R"},
      {93, 589, 190, "HelpPage"}, {94, 589, 230, "EditMod"},    {95, 589, 270, "Help"},
      {96, 589, 310, "Info"},     {97, 589, 350, "SetPalette"}, {98, 589, 390, "SetLampen"},
      {99, 589, 430, core::CloseId(1)},
  };
  for (const Icon& i : kColumn) AddIcon(*this, i);
}

void MainMenu::ShowWorkingModules() {
  const int shown = std::min<int>(ModuleCount, kMaxTiles);
  for (int k = 1; k <= shown; ++k) {
    ModuleRecord = files::ReadWorkingModule(k);
    if (k == 1) GrabIcon(kTileIcon, 100, 100, 150, 140, TileImage);
    AddTile(k);
  }
  // With no modules there is no first tile, and front() on an empty list would be undefined.
  if (ModuleCount <= 0) {
    Select(nullptr);
    return;
  }
  Select(Pages[1].Tiles.front().get());
  ui::DrawTileFrame(*Selection(), kSelectedColour);
  // The loop left the last shown module in ModuleRecord; module 1 is selected so that the record
  // agrees with the framed tile.
  ModuleRecord = files::SelectModule(1);
}

void MainMenu::HandleCommand(const core::WidgetId& id) {
  using M = MainMenu;
  namespace menu = menus::divuz2;
  // The icon entries carry kAlways because Choose comes back through HandleCommand with the menu
  // command, where the entry's own condition is tested. With an empty collection, "Save" therefore
  // passes the first time and is stopped at kSaveCollection.
  static constexpr core::Command<M> kCommands[] = {
      {core::CloseId(1), kAlways, &M::AskToQuit},
      {"EndDemo", kAlways, &M::CloseInfo},
      {"Info", kAlways, &M::OpenInfo},
      {"VideoRec", kAlways, Run<VideoRecorder>},
      {"R", kAlways, Run<TextEditor>},
      {"Help", kAlways, [](M&) { core::RunModule<OnlineHelp>("TEST.WRI", int16_t(1), int16_t(2)); }},
      // The entries of the menu bar, each with the icon that chooses it too.
      {menu::kNewModule, kAlways, &M::WriteNewModule},
      {menu::kLoadCollection, kAlways, &M::LoadCollection},
      {"Load", kAlways, Choose<menu::kLoadCollection>},
      {menu::kSaveCollection, kModules, &M::SaveCollection},
      {"Save", kAlways, Choose<menu::kSaveCollection>},
      {menu::kQuit, kAlways, &M::Close},
      {menu::kDrumPlayer, kModules, Run<DrumPlayer>},
      {"EditVid", kAlways, Choose<menu::kDrumPlayer>},
      {menu::kPlayVideoList, kAlways, [](M&) { PlayWorkingVideoList(); }},
      {menu::kEditModule, kModules, &M::EditCurrentModule},
      {"EditMod", kAlways, Choose<menu::kEditModule>},
      {menu::kTaktPlayer, kModules, [](M&) { core::RunModule<TaktPlayer>(TaktPlayer::Variant::Plain); }},
      {"Play2", kAlways, Choose<menu::kTaktPlayer>},
      {menu::kDigitalPlayer, kModules,
       [](M& m) {
         core::RunModule<DigitalPlayer>();
         m.ShowNewModules();
       }},
      {"Play1", kAlways, Choose<menu::kDigitalPlayer>},
      {menu::kRandomPlayer, kAlways, Run<RandomPlayer>},
      {"Play3", kAlways, Choose<menu::kRandomPlayer>},
      {menu::kPaletteEditor, kAlways, Run<PaletteEditor>},
      {"SetPalette", kAlways, Choose<menu::kPaletteEditor>},
      {menu::kSetupEditor, kAlways, Run<SetupEditor>},
      {"SetLampen", kAlways, Choose<menu::kSetupEditor>},
      {menu::kPaintTool, kAlways, Run<PaintTool>},
      {menu::kSwitcher, kAlways, Run<Switcher>},
      {"Switcher", kAlways, Choose<menu::kSwitcher>},
  };
  core::RunCommand(*this, kCommands, id, [this](unsigned needs) { return !(needs & kModules) || ModuleCount > 0; });
  // The grid's bottom row lies under the lamp strip: a load, a new tile or
  // a renewed caption there has drawn over it.
  if (id == core::kMenuCommand) lamps::RedrawLampStrip();
}

void MainMenu::AskToQuit() {
  ui::QuestionBox(*this, "Ok", "Nein", kQuestionIcon, "Programm beenden ?", ui::TitleLine());
  if (DialogResult == 1) Close();
}

// ---- Modules written and edited -------------------------------------------

void MainMenu::WriteNewModule() {
  // A refused editor wrote nothing; the hand-over file may not even hold a
  // module yet.
  if (!core::RunModule<ModuleEditor>(ModuleEditor::Variant::NewModule)) return;
  AppendCurrentModule();
}

void MainMenu::EditCurrentModule() {
  // Read before the editor runs, because StoreEditedModule needs the module as it was beforehand.
  const files::LightModule before = files::ReadCurrentModule();
  if (!core::RunModule<ModuleEditor>(ModuleEditor::Variant::CurrentModule)) return;
  const files::EditResult stored = files::StoreEditedModule(before);
  ModuleRecord = stored.module;
  if (!stored.stored) return;
  StoredBeep();
  if (stored.appended)
    ShowNewModules();
  else
    RelabelTile(ModuleRecord.Number);
}

// ModuleCount is left alone after a successful append: ShowNewModules works from the gap between
// it and the file's count, and raising it here would leave the new module without a tile.
void MainMenu::AppendCurrentModule() {
  const files::StoreResult stored = files::StoreNewModule();
  if (!stored.appended) {
    ModuleCount = stored.count;
    return;
  }
  ShowNewModules();
}

void MainMenu::ShowNewModules() {
  const int16_t count = files::ReadModuleCount();
  // With ModuleCount 12 and 14 modules on file, the loop adds tiles 13 and 14. An equal or smaller
  // count leaves the grid as it is.
  while (ModuleCount < count) {
    ++ModuleCount;
    if (ModuleCount > kMaxTiles) continue;
    ModuleRecord = files::ReadWorkingModule(ModuleCount);
    const TileSlot s = SlotGeometry(ModuleCount);
    DrawAtSlot(ModuleCount, [&] {
      GrabIcon(kTileIcon, s.picture_x, s.picture_y, s.picture_x + 50, s.picture_y + 40, TileImage);
    });
    AddTile(ModuleCount);
  }
}

// The caption to renew is the edited module's own tile: the frame may sit
// on another tile since a new module became current.
void MainMenu::RelabelTile(int k) {
  if (k > int(Pages[1].Tiles.size())) return;
  const core::Tile* t = Pages[1].Tiles[k - 1].get();
  DrawAtSlot(k, [&] {
    PointerHidden hidden;
    ui::DrawIcon(t->X1, t->Y1, kTileIcon);
  });
  // The picture's white margin covers the right and bottom of the frame.
  if (t == Selection()) ui::DrawTileFrame(*t, kSelectedColour);
  // The caption box is derived from the clickable area: a tile from 100,100 to 150,140 gives
  // 80,140 to 170,150, twenty pixels wider on both sides and below the picture.
  const core::Rect box{int16_t(t->X1 - 20), int16_t(t->Y1 + 40), int16_t(t->X2 + 20), int16_t(t->Y1 + 50)};
  // Centring the blanks comes first, as it leaves in TextX and TextY the spot where the wiping
  // blocks then start; the new name goes on top last.
  ui::CentreText(*this, box.x1, box.y1, box.x2, box.y2, std::string(9, ' '));
  ui::WriteText(TextX, TextY, kClientColour, std::string(11, char(219)));
  WriteCaption(*this, box, 0, ModuleRecord.Name);
}

// ---- Tiles --------------------------------------------------------------------

void MainMenu::AddTile(int k) {
  // ModuleRecord must already hold module k, and k must be the next position: the tile goes to the
  // end of the list, and RelabelTile later finds it at index k - 1.
  const TileSlot s = SlotGeometry(k);
  DrawAtSlot(k, [&] { ui::RestoreRect(s.picture_x, s.picture_y, TileImage); });
  WriteCaption(*this, s.caption, 0, ModuleRecord.Name);
  auto tile = std::make_unique<core::Tile>();
  tile->X1 = s.clickable.x1;
  tile->Y1 = s.clickable.y1;
  tile->X2 = s.clickable.x2;
  tile->Y2 = s.clickable.y2;
  // Value keeps the module's number, whereas Id is built from the slot: k = 3 gives "Seq_3".
  tile->Value = ModuleRecord.Number;
  tile->Name = ModuleRecord.Name;
  tile->Id = "Seq_" + std::to_string(k);
  // Taken before the move, which empties the local pointer; the page owns the tile and NewTile
  // merely points at it.
  NewTile = tile.get();
  Pages[1].Tiles.push_back(std::move(tile));
}

void MainMenu::GrabIcon(int icon, int x, int y, int x2, int y2, ui::Image& image) {
  {
    PointerHidden hidden;
    ui::DrawIcon(x, y, icon);
  }
  ui::SaveRect(x, y, x2, y2, image);
}

void MainMenu::RemoveTiles() {
  // The frame is wiped and both pointers are cleared while the tiles still exist; popping them
  // destroys them, and a pointer kept past that would dangle.
  if (core::Tile* t = Selection()) ui::DrawTileFrame(*t, kClientColour);
  Select(nullptr);
  NewTile = nullptr;
  auto& tiles = Pages[1].Tiles;
  while (!tiles.empty()) tiles.pop_back();
}

// While another page is current, the selection is held as a position counted from 1 instead of a
// pointer. A parked 3 gives tiles[2]; 0 or a position past the end gives nullptr, so a list that
// shrank is handled.
core::Tile* MainMenu::Selection() const {
  if (CurrentPage == 1) return SelectedTile;
  const auto& tiles = Pages[1].Tiles;
  if (parked_selection_ < 1 || parked_selection_ > int(tiles.size())) return nullptr;
  return tiles[size_t(parked_selection_ - 1)].get();
}

void MainMenu::Select(core::Tile* tile) {
  if (CurrentPage == 1) {
    SelectedTile = tile;
    return;
  }
  const auto& tiles = Pages[1].Tiles;
  auto at = std::find_if(tiles.begin(), tiles.end(), [tile](const auto& t) { return t.get() == tile; });
  // The third tile is 2 from the start and is stored as 3; nullptr or a tile not in the list is
  // stored as 0, meaning none.
  parked_selection_ = tile && at != tiles.end() ? int(at - tiles.begin()) + 1 : 0;
}

// ---- The information page -------------------------------------------------

void MainMenu::OpenInfo() {
  // Fetched while page 1 is still current. Once the window is open, Select files it under
  // parked_selection_ instead of SelectedTile.
  core::Tile* selected = Selection();
  if (!OpenInfoScreen(*this)) return;  // refused for lack of memory: the main menu goes on
  Select(selected);
  // The page is modal: like the icons and tiles behind it, the menu bar
  // does not open until it is closed, so nothing of page 1 is drawn on it.
  menu_bar_behind_info_ = MenuBarActive;
  MenuBarActive = 0;
}

void MainMenu::CloseInfo() {
  if (CurrentPage != kInfoPage) return;
  // The reverse of opening: the parked position is turned into a tile before the page closes, and
  // put into SelectedTile once page 1 is current again.
  core::Tile* selected = Selection();
  ClosePage(kInfoPage);
  Select(selected);
  MenuBarActive = menu_bar_behind_info_;
}

}  // namespace screens
