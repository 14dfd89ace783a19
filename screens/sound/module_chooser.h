#pragma once
// The module chooser of both drum players: a window on page 2 with eleven
// rows of module names from "0815.MOD", a slider that scrolls them, and
// "OK" and "EXIT". A row is chosen by double click; "OK" and "EXIT" are the
// screen's own commands ("CMod_OK", "CMod_Exit"), since each player takes
// the choice its own way.

#include <cstdint>
#include <string>

#include "core/module.h"

namespace screens {

class ModuleChooser {
 public:
  static constexpr int kPage = 2;
  static constexpr int kRows = 11;
  static constexpr const char* kRowPrefix = "DateiWahl_";

  // Opens the window, then fills the list through the screen's own
  // "SetListe". False when the window was refused (nothing is open then).
  bool Open(core::Module& m);
  // "SetListe": the rows from record SliderPosition + 1 on.
  void ShowList(core::Module& m);
  // "DateiWahl_" + row (kRowPrefix): reads that row's record into
  // ModuleRecord and shows it chosen; a row past the last module does
  // nothing.
  void ChooseRow(core::Module& m, int row);

  int16_t ChooserCount = 0;  // the module count when the player (window) opened
  int16_t ListTop = 1;
  int16_t SelRow = -1;
  int16_t SelRecord = -1;

 private:
  void DrawRow(core::Module& m, int row, int colour, const std::string& name);
};

}  // namespace screens
