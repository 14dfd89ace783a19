/*
 * Tests a picture's way from the graphics registers through CaptureScreen to a PNG file and back,
 * then the failures of ReadPng and WritePng, which return false and, on reading, leave a reason in
 * the error string.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <array>
#include <fstream>
#include <vector>

#include "platform/graphics.h"
#include "platform/png_file.h"
#include "platform/surface.h"

namespace {

using namespace platform;

TEST(PngTest, ScreenCaptureGoesThroughTheRegistersAndSurvivesAFile) {
  ResetGraphics();
  EnterGraphics();
  // DAC components are 6 bits wide and the capture widens them to 8, so 63 becomes 255 and 32
  // becomes 130.
  SetDacColour(4, 63, 32, 0);
  SetPaletteEntry(9, 4);  // colour 9 now shows register 4
  for (int x = 0; x < kScreenWidth; ++x) PutPixel(x, 0, x & 15);
  SetDrawColour(9);
  DrawLine(0, 100, 639, 100);

  const RgbImage shot = CaptureScreen();
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  const auto at = [&](const RgbImage& image, int x, int y) {
    // Rows are packed without padding, three bytes to a pixel: (5, 100) starts at byte 3 * (100 *
    // 640 + 5) = 192015.
    const uint8_t* p = &image.rgb[3 * (size_t(y) * image.width + x)];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(shot, 5, 100), (std::array<int, 3>{255, 130, 0}));
  EXPECT_EQ(at(shot, 9, 0), (std::array<int, 3>{255, 130, 0}));
  EXPECT_EQ(at(shot, 1, 0), (std::array<int, 3>{0, 0, 170}));
  EXPECT_EQ(at(shot, 5, 200), (std::array<int, 3>{0, 0, 0}));

  const auto path = std::filesystem::temp_directory_path() / ("orvalux_png_" + std::to_string(getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(WritePng(path.string(), shot, error)) << error;
  RgbImage back;
  ASSERT_TRUE(ReadPng(path.string(), back, error)) << error;
  EXPECT_EQ(back.width, shot.width);
  EXPECT_EQ(back.height, shot.height);
  EXPECT_EQ(back.rgb, shot.rgb);
  std::filesystem::remove(path);
}

TEST(PngTest, UnreadableAndUnwritablePicturesReportAnError) {
  RgbImage image;
  std::string error;
  EXPECT_FALSE(ReadPng("/nonexistent/picture.png", image, error));
  EXPECT_FALSE(error.empty());

  const auto path = std::filesystem::temp_directory_path() / ("orvalux_bad_" + std::to_string(getpid()) + ".png");
  std::ofstream(path) << "\x89PNG but not really";
  // The failure above left text here, which would satisfy the next check by itself.
  error.clear();
  EXPECT_FALSE(ReadPng(path.string(), image, error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove(path);

  // A 2 by 2 picture needs 12 bytes, so 5 do not match its size.
  RgbImage wrong{2, 2, std::vector<uint8_t>(5)};
  EXPECT_FALSE(WritePng(path.string(), wrong, error));
  RgbImage fine{1, 1, {1, 2, 3}};
  EXPECT_FALSE(WritePng("/nonexistent/dir/x.png", fine, error));
}

}  // namespace
