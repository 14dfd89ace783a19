/*
 * Runs a scripted headless front end in virtual time, draws on the shared screen, and checks the
 * PNG files that the script's shots leave behind. DelayMs is what moves the script along, so a
 * drawing call lands in a shot only if it comes before the delay that passes the shot's time.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "platform/front_end.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "platform/timing.h"
#include "support/headless_fixture.h"

namespace {

// Rows are packed with three bytes a pixel and no padding, so (1, 0) starts at byte 3. Nothing
// checks the bounds: x and y must lie inside the image.
std::array<uint8_t, 3> PixelAt(const platform::RgbImage& image, int x, int y) {
  size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
  return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

TEST(HeadlessShot, WritesTheScreenAsShownThroughTheRegisters) {
  test::TempDir dir;
  platform::headless::Script script;
  std::string error;
  ASSERT_TRUE(platform::headless::ParseScript("at 10\nshot a.png\nat 30\nshot b.png\nat 100\nend\n",
                                              dir.path().string(), script, error))
      << error;
  platform::InstallFrontEnd(platform::headless::MakeHeadlessFrontEnd(std::move(script), {}));

  platform::Surface& screen = platform::Screen();
  screen.Clear(0);
  screen.SetPixel(0, 0, 4);      // standard red
  screen.SetPixel(639, 479, 15); // white
  screen.SetPixel(100, 50, 9);
  screen.SetDac(9, 63, 32, 0);   // colour 9 shows through a changed register
  // Passes the shot at 10 but stops short of the one at 30, so a.png still has the red corner.
  platform::DelayMs(20);
  screen.SetPixel(0, 0, 1);      // after the first shot: only the second sees it
  // 20 + 15 = 35 passes the second shot and stays before the end at 100.
  platform::DelayMs(15);

  platform::RgbImage a, b;
  ASSERT_TRUE(platform::ReadPng((dir.path() / "a.png").string(), a, error)) << error;
  ASSERT_TRUE(platform::ReadPng((dir.path() / "b.png").string(), b, error)) << error;
  ASSERT_EQ(a.width, 640);
  ASSERT_EQ(a.height, 480);
  EXPECT_EQ(PixelAt(a, 0, 0), (std::array<uint8_t, 3>{170, 0, 0}));
  EXPECT_EQ(PixelAt(a, 639, 479), (std::array<uint8_t, 3>{255, 255, 255}));
  // The six-bit register values widen to the full byte range: 63 becomes 255 and 32 becomes 130,
  // where a plain shift by two would give 252 and 128.
  EXPECT_EQ(PixelAt(a, 100, 50), (std::array<uint8_t, 3>{255, 130, 0}));
  EXPECT_EQ(PixelAt(a, 1, 0), (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(PixelAt(b, 0, 0), (std::array<uint8_t, 3>{0, 0, 170}));
  platform::RemoveFrontEnd();
}

}  // namespace
