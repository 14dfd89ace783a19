// The main menu's collection work: a saved collection chosen in a file
// dialog is loaded into the working files and shown, or the working files
// are saved under a chosen name.

#include <algorithm>
#include <string>

#include "files/hand_over.h"
#include "files/module_files.h"
#include "files/saved_file_names.h"
#include "platform/cp437.h"
#include "screens/dialogs/file_dialog.h"
#include "screens/mainmenu/main_menu.h"
#include "screens/mainmenu/tile_grid.h"
#include "ui/draw.h"
#include "ui/message_box.h"

namespace screens {
namespace {

constexpr int kMessageIcon = 11;

// Ten full blocks in the client colour wipe a caption.
void BlankCaption(core::Module& m, int k) {
  const core::Rect box = SlotGeometry(k).caption;
  ui::WriteCentred(m, box.x1, box.y1, box.x2, box.y2, kClientColour, std::string(10, char(219)));
}

void Report(core::Module& m, const std::string& line_cp437) {
  ui::MessageBox(m, "OK", kMessageIcon, line_cp437, ui::TitleLine());
}

// name := the collection the chosen name stands for; false (after a
// message) when nothing is left of it.
bool CollectionName(core::Module& m, const files::HandOverRecord& chosen, std::string& name) {
  name = files::SavedBaseName(files::kCollectionFiles, chosen.HandOverName);
  if (!name.empty()) return true;
  Report(m, platform::Cp437("Ungültiger Dateiname !"));
  return false;
}

}  // namespace

void MainMenu::LoadCollection() {
  core::RunModule<OpenDialog>(files::kCollectionFiles.mask);
  HandOverRecord = files::ReadHandOver(files::kOpenHandOverFile);
  if (HandOverRecord.HandOverName.empty()) return;
  std::string name;
  if (!CollectionName(*this, HandOverRecord, name)) return;

  // The working files are replaced whole or not at all, so the grid is
  // only cleared once the collection is in.
  const files::CollectionResult loaded = files::LoadModuleFile(HandOverRecord.HandOverDir, name);
  if (!loaded.ok) {
    Report(*this, loaded.reason);
    return;
  }
  files::DetachCurrentModule();
  RemoveTiles();
  ModuleCount = loaded.count;
  GrabIcon(kEmptySlotIcon, 95, 100, 150, 140, EmptySlotImage);
  GrabIcon(kTileIcon, 95, 100, 150, 140, TileImage);
  const int shown = std::min<int>(ModuleCount, kMaxTiles);
  for (int k = 1; k <= shown; ++k) {
    ModuleRecord = files::ReadWorkingModule(k);
    BlankCaption(*this, k);
    AddTile(k);
  }
  for (int k = ModuleCount + 1; k <= kTilesInWindow; ++k) {
    const TileSlot s = SlotGeometry(k);
    ui::RestoreRect(s.picture_x, s.picture_y, EmptySlotImage);
    BlankCaption(*this, k);
  }
  // The row below the thirtieth slot is only partly in the window: a tile a
  // larger collection left there goes, as if it had never been drawn.
  for (int k = std::max(ModuleCount + 1, kTilesInWindow + 1); k <= kTilesInWindow + kTilesPerRow; ++k)
    ClearSlotPicture(k);
  if (Pages[1].Tiles.empty()) return;
  Select(Pages[1].Tiles.front().get());
  ui::DrawTileFrame(*Selection(), kSelectedColour);
}

void MainMenu::SaveCollection() {
  core::RunModule<SaveDialog>(files::kCollectionFiles);
  HandOverRecord = files::ReadHandOver(files::kSaveHandOverFile);
  if (HandOverRecord.HandOverName.empty()) return;
  std::string name;
  if (!CollectionName(*this, HandOverRecord, name)) return;
  const files::CollectionResult saved = files::SaveModuleFile(HandOverRecord.HandOverDir, name);
  if (!saved.ok) Report(*this, saved.reason);
}

}  // namespace screens
