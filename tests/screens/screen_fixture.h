#pragma once
// What the tests of the screens that play or edit modules share (ScreenTest):
// a show directory with a set-up, an icon file with pictures for the icons
// these screens use, the player's menu file, modules in the hand-over file,
// and reading pictures and lamp logs back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/module.h"
#include "files/light_module.h"
#include "files/module_files.h"
#include "files/setup_record.h"
#include "lamps/lamp_output.h"
#include "platform/logs.h"
#include "platform/png_file.h"
#include "platform/record_file.h"
#include "platform/surface.h"
#include "support/headless_fixture.h"
#include "support/icon_files.h"
#include "support/shots.h"
#include "ui/draw.h"
#include "ui/icon_record.h"
#include "ui/menu_definition.h"

namespace test::light {

// Lamps A..H in distinct colours on channels 0..7, of which the first count
// are in use.
inline files::SetupRecord LampSetup(int count) {
  files::SetupRecord setup;
  setup.LampCount = uint8_t(count);
  const std::array<uint8_t, 8> colours{12, 14, 10, 11, 13, 9, 6, 5};
  for (int l = 0; l < 8; ++l) {
    setup.LampLetter[size_t(l)] = uint8_t('A' + l);
    setup.LampColour[size_t(l)] = colours[size_t(l)];
    setup.LampChannel[size_t(l)] = uint8_t(l);
  }
  return setup;
}

// Pictures for the icons the two screens show: 12 and 13 (backward and
// forward, 40 x 24), 25 (a lamp) and 34 (an exclamation mark, 40 x 40);
// every other number of 0..99 is a small grey square.
inline ui::IconRecord FixtureIcon(int n) {
  ui::IconRecord icon;
  auto paint = [&icon](int w, int h, auto colour) {
    icon.width = int16_t(w);
    icon.height = int16_t(h);
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j) icon.colour[size_t(i)][size_t(j)] = int16_t(colour(i, j));
  };
  // Two triangles pointing right, apexes at x = 19 and x = 32.
  auto arrows = [](int i, int j) {
    for (int x0 : {7, 20}) {
      const int along = i - x0;
      if (along >= 0 && along <= 12 && 2 * std::abs(2 * j - 23) <= 20 * (12 - along) / 6) return 0;
    }
    return 7;
  };
  switch (n) {
    case 12: paint(40, 24, [&](int i, int j) { return arrows(39 - i, j); }); break;
    case 13: paint(40, 24, arrows); break;
    case 25:
      paint(40, 24, [](int i, int j) {
        const int dx = 2 * i - 39, dy = 2 * j - 23;
        const int r2 = dx * dx + dy * dy;
        return r2 <= 18 * 18 ? 14 : (r2 <= 21 * 21 ? 0 : 7);
      });
      break;
    case 34:
      paint(40, 40, [](int i, int j) {
        const bool bar = i >= 17 && i <= 22 && ((j >= 6 && j <= 26) || (j >= 31 && j <= 35));
        return bar ? 15 : 1;
      });
      break;
    default: paint(16, 16, [](int i, int j) { return i == 0 || j == 0 || i == 15 || j == 15 ? 8 : 7; }); break;
  }
  return icon;
}

inline void WriteFixtureIcons() { WriteIconFile(100, FixtureIcon); }

// "QORPLAY.PDM": "Spielen" (forward, backward, end) at the bar's left end
// and "Modul" (edit) ten characters further. With the player's window where
// it opens, the titles are hit at (100, 180)-(156, 200) and (180, 180)-
// (220, 200), entry j of "Spielen" at (95, 197 + 16j)-(204, 211 + 16j), the
// entry of "Modul" at (175, 213)-(284, 227).
inline void WritePlayerMenu() {
  ui::MenuDefinition def;
  def.MenuCount = 2;
  def.MenuX = {0, 10};
  def.MenuWidth = {12, 12};
  def.EntryCount = {3, 1};
  def.MenuText[0] = {"Spielen", "Vorw\x84rts", "R\x81" "ckw\x84rts", "Ende"};
  def.MenuText[1] = {"Modul", "Bearbeiten"};
  platform::RecordFile file;
  file.Assign("QORPLAY.PDM");
  file.Rewrite(ui::kMenuDefBytes);
  file.Write(ui::MenuDefBytes{});
  file.Write(ui::EncodeMenuDefinition(def));
  file.Close();
}

// Record 1 of a module file of 674-byte records, read straight from disk.
inline files::LightModule ModuleRecordOf(const std::string& name, int record = 1) {
  const std::vector<uint8_t> bytes = ReadFile(name);
  files::LightModuleBytes b{};
  const size_t at = size_t(record) * files::kLightModuleBytes;
  EXPECT_GE(bytes.size(), at + files::kLightModuleBytes) << name << " holds no record " << record;
  if (bytes.size() >= at + files::kLightModuleBytes)
    std::copy(bytes.begin() + long(at), bytes.begin() + long(at + files::kLightModuleBytes), b.begin());
  return files::DecodeLightModule(b);
}

// "0815.MOD" and "Lampen.SST" with the module as module 1, "Index.Dat"
// counting it: what the main menu leaves when it starts a player.
inline void StoreAsModuleOne(files::LightModule module) {
  module.Number = 1;
  std::vector<uint8_t> file(files::kLightModuleBytes, 0);
  const files::LightModuleBytes b = files::EncodeLightModule(module);
  file.insert(file.end(), b.begin(), b.end());
  WriteFile(files::kWorkingModuleFile, file);
  WriteFile(files::kCurrentModuleFile, file);
  files::WriteModuleCount(1);
}

// The colours of a rectangle of the live screen, row by row.
inline std::vector<uint8_t> Pixels(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels.push_back(platform::Screen().Pixel(x, y));
  return pixels;
}



// One line of the lamp log: when (ms) and which byte.
struct LampWrite {
  double at_ms = 0;
  int byte = 0;
};

inline std::vector<LampWrite> ReadLampLog(const std::string& path) {
  std::vector<LampWrite> writes;
  std::ifstream in(path);
  LampWrite w;
  while (in >> w.at_ms >> w.byte) writes.push_back(w);
  return writes;
}

// A show directory with the set-up, the icons and the player's menu; the
// lamp output starts afresh and the lamp log goes to "lamps.log".
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files::WriteSetupFile(LampSetup(8));
    WriteFixtureIcons();
    WritePlayerMenu();
    lamps::ResetLampOutput();
    platform::OpenLampLog((dir_.path() / "lamps.log").string());
  }
  void TearDown() override {
    platform::CloseLogs();
    lamps::ResetLampOutput();
    platform::RemoveFrontEnd();
  }
  std::vector<LampWrite> LampLog() const { return ReadLampLog((dir_.path() / "lamps.log").string()); }

  TempDir dir_;
};

}  // namespace test::light
