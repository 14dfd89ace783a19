#pragma once
// What the main menu's tests share: a show directory with the shipped data,
// working files made of named modules, running the main menu on a script,
// and where its buttons and tiles are.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/count_file.h"
#include "files/light_module.h"
#include "lamps/lamp_output.h"
#include "platform/png_file.h"
#include "platform/run_error.h"
#include "screens/mainmenu/main_menu.h"
#include "support/headless_fixture.h"
#include "support/module_file_bytes.h"

namespace test::mainmenu {

using Bytes = std::vector<uint8_t>;

using test::CountFile;
using test::ModuleBytes;
using test::ModuleFile;

inline void WriteWorkingModules(const std::vector<std::string>& names) {
  WriteFile("0815.MOD", ModuleFile(names));
  WriteFile("Index.Dat", CountFile(int16_t(names.size())));
}

// Record k (674 bytes) of a module file as it lies on the disk.
inline Bytes Record(const Bytes& file, int k) {
  const size_t at = size_t(k) * files::kLightModuleBytes;
  if (file.size() < at + files::kLightModuleBytes) return {};
  return Bytes(file.begin() + long(at), file.begin() + long(at + files::kLightModuleBytes));
}

// Starts the main menu as the program does (no lamp strip yet) and runs it
// until the script or the main menu itself ends.
inline void RunMainMenu(screens::MainMenu& menu, const std::string& script) {
  lamps::ResetLampOutput();
  StartHeadless(script);
  try {
    menu.Init();
    menu.RunEventLoop();
  } catch (const platform::ExitProgram&) {
  }
}

inline platform::RgbImage Shot(const std::string& path) {
  platform::RgbImage image;
  std::string error;
  EXPECT_TRUE(platform::ReadPng(path, image, error)) << error;
  return image;
}

// Click positions (the middle of each widget).
inline const std::string kLoad = "163 59", kSave = "191 59", kPlay1 = "296 59", kPlay2 = "324 59",
                         kPlay3 = "352 59", kEditVid = "380 59", kVideoRec = "470 59", kEditModTop = "553 59",
                         kExit = "599 60", kSwitcher = "607 87", kEditModSide = "607 247", kInfo = "607 327",
                         kSetPalette = "607 367", kSetLampen = "607 407", kQuitIcon = "607 447";
// The quit question's buttons.
inline const std::string kQuestionOk = "240 250", kQuestionNo = "404 250";
// The menu bar: a title, then an entry clicked twice (once to light it up,
// once to choose it), half a second apart so that neither is a double click.
inline std::string MenuEntry(int title_x, int entry_x, int entry_y) {
  const std::string title = std::to_string(title_x) + " 39";
  const std::string entry = std::to_string(entry_x) + " " + std::to_string(entry_y);
  return "click " + title + "\nwait 500\nclick " + entry + "\nwait 500\nclick " + entry + "\nwait 500\n";
}
// Menu 1 ("Datei") row r gives the pair (1, r + 1).
inline std::string FileMenuRow(int row) { return MenuEntry(30, 60, 49 + 16 * row + 2); }

}  // namespace test::mainmenu
