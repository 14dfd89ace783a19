#pragma once
// The start screen and hub of the program: the grid of module tiles, the
// launching of every other screen and the collection-level file work.

#include <string>

#include "core/module.h"
#include "files/hand_over.h"
#include "files/setup_record.h"
#include "files/user_palette.h"
#include "ui/image_store.h"

namespace screens {

class MainMenu : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  // Done stays the base one: closing the main menu leaves graphics and ends
  // the program.

 private:
  void RegisterWidgets();
  void ShowWorkingModules();
  void AskToQuit();

  void WriteNewModule();
  void EditCurrentModule();
  // Appends the module in "Lampen.SST", unless it is stored already, and
  // gives it the next tile.
  void AppendCurrentModule();
  // Tiles for the modules stored since the grid was drawn: by this screen,
  // or by a screen it started whose editor appended an edit.
  void ShowNewModules();
  void RelabelTile(int k);
  void LoadCollection();
  void SaveCollection();

  void OpenInfo();
  void CloseInfo();

  // Puts TileImage at slot k, writes ModuleRecord's name under it and
  // appends its tile to page 1.
  void AddTile(int k);
  // Draws the icon at (x, y) and grabs it with the slot's background.
  void GrabIcon(int icon, int x, int y, int x2, int y2, ui::Image& image);
  void RemoveTiles();
  // The tile selected on page 1. While the info page is current the
  // selection is parked here, because opening a page forgets SelectedTile.
  core::Tile* Selection() const;
  void Select(core::Tile* tile);

  files::SetupRecord setup_;
  files::UserPalette palette_;
  ui::Image TileImage;
  ui::Image EmptySlotImage;
  int parked_selection_ = 0;  // tile number while the info page is open
  uint8_t menu_bar_behind_info_ = 0;  // MenuBarActive, kept while the info page is open
};

}  // namespace screens
