#pragma once
// Reading shots back and asking what they show.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/module.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "ui/draw.h"

namespace test {

inline platform::RgbImage ReadShot(const std::string& path) {
  platform::RgbImage image;
  std::string error;
  EXPECT_TRUE(platform::ReadPng(path, image, error)) << error;
  return image;
}

// Whether the shot shows a message box's text panel with these two lines:
// the panel is drawn again on the live screen and both are compared.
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
      for (size_t c = 0; c < 3; ++c) {
        const size_t i = (size_t(y) * size_t(shot.width) + size_t(x)) * 3 + c;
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
