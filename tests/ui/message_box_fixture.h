#pragma once
// What the tests of windows, boxes and menus share: a small icon file, a
// patterned screen to see what is restored, and reading a box's two lines
// from a picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/module.h"
#include "platform/png_file.h"
#include "platform/record_file.h"
#include "platform/surface.h"
#include "support/headless_fixture.h"
#include "support/icon_files.h"
#include "support/shots.h"
#include "ui/draw.h"
#include "ui/icon_record.h"
#include "ui/menu_definition.h"

namespace test {

// "Icon.Dat" with icons 0..15, each a 10 x 10 square of its own colour.
inline void WriteSmallIconFile() {
  WriteIconFile(16, [](int n) { return SquareIcon(10, n, false); });
}

// name + ".PDM" with the definition as record 1 (record 0 unused).
inline void WriteMenuFile(const std::string& name, const ui::MenuDefinition& def) {
  platform::RecordFile file;
  file.Assign(name + ".PDM");
  file.Rewrite(ui::kMenuDefBytes);
  file.Write(ui::MenuDefBytes{});
  file.Write(ui::EncodeMenuDefinition(def));
  file.Close();
}

inline uint8_t PatternColour(int x, int y) { return uint8_t((x / 3 + 5 * (y / 2)) % 16); }

// A background in which every pixel differs from its neighbours' pattern, so
// that a restore by even one pixel off shows.
inline void PaintPattern() {
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) platform::Screen().SetPixel(x, y, PatternColour(x, y));
}

// Pixels of the surface (x1..x2, y1..y2 inclusive) that differ from the
// pattern.
inline int PatternMismatches(int x1, int y1, int x2, int y2) {
  int wrong = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) wrong += platform::Screen().Pixel(x, y) != PatternColour(x, y);
  return wrong;
}

}  // namespace test
