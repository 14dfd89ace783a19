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
#include "ui/draw.h"
#include "ui/icon_record.h"
#include "ui/menu_definition.h"

namespace test {

// "Icon.Dat" with icons 0..15, each a 10 x 10 square of its own colour.
inline void WriteSmallIconFile() {
  platform::RecordFile file;
  file.Assign(ui::kIconFile);
  file.Rewrite(ui::kIconRecordBytes);
  for (int n = 0; n < 16; ++n) {
    ui::IconRecord icon;
    icon.width = 10;
    icon.height = 10;
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) icon.colour[i][j] = int16_t(n);
    file.Write(ui::EncodeIcon(icon));
  }
  file.Close();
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

inline platform::RgbImage ReadShot(const std::string& path) {
  platform::RgbImage image;
  std::string error;
  EXPECT_TRUE(platform::ReadPng(path, image, error)) << error;
  return image;
}

// Whether the shot shows a box's text panel with these two lines: the panel
// is drawn again on the live screen and both are compared.
inline bool ShotShowsBoxLines(const platform::RgbImage& shot, std::string_view line1, std::string_view line2) {
  core::Module scratch;
  // The box draws on the cleared ground its saved background leaves.
  for (int y = 170; y <= 270; ++y)
    for (int x = 150; x <= 490; ++x) platform::Screen().SetPixel(x, y, 0);
  ui::DrawFrame(216, 175, 485, 225, 0, 13, 15, 1, 2);
  ui::WriteCentred(scratch, 210, 175, 485, 200, 0, line1);
  ui::WriteCentred(scratch, 210, 200, 485, 225, 0, line2);
  const platform::RgbImage expected = platform::CaptureScreen();
  if (shot.width != expected.width || shot.height != expected.height) return false;
  for (int y = 175; y <= 225; ++y)
    for (int x = 216; x <= 485; ++x)
      for (int c = 0; c < 3; ++c) {
        const size_t i = (size_t(y) * size_t(shot.width) + size_t(x)) * 3 + size_t(c);
        if (shot.rgb[i] != expected.rgb[i]) return false;
      }
  return true;
}

// The colour number a shot shows at (x, y), or -1 when none matches.
inline int ShotColour(const platform::RgbImage& shot, int x, int y) {
  const size_t i = (size_t(y) * size_t(shot.width) + size_t(x)) * 3;
  for (int c = 0; c < 16; ++c) {
    const platform::Rgb8 rgb = platform::Screen().Shown(c);
    if (shot.rgb[i] == rgb.r && shot.rgb[i + 1] == rgb.g && shot.rgb[i + 2] == rgb.b) return c;
  }
  return -1;
}

}  // namespace test
