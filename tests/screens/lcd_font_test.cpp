// The recorder display's font: every glyph drawn once for a picture that
// was checked dot by dot against the font's table, lower case drawn as upper
// case, and characters without a glyph left blank.

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"
#include "screens/video/lcd_font.h"
#include "support/headless_fixture.h"
#include "support/reference_png.h"

namespace {

std::vector<uint8_t> Pixels(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels.push_back(platform::Screen().Pixel(x, y));
  return pixels;
}

class LcdFontTest : public ::testing::Test {
 protected:
  void SetUp() override { test::StartHeadless("end\n"); }
  void TearDown() override { platform::RemoveFrontEnd(); }
  test::TempDir dir_;
};

TEST_F(LcdFontTest, EveryGlyphAsTabled) {
  screens::DrawLcdText(20, 20, "0123456789:");
  screens::DrawLcdText(20, 40, "ABCDEFGHIJKLM");
  screens::DrawLcdText(20, 60, "NOPQRSTUVWXYZ");
  test::ExpectMatchesReference(platform::CaptureScreen(), "lcd_font");
}

TEST_F(LcdFontTest, LowerCaseIsUpperCaseAndOtherCharactersStayBlank) {
  screens::DrawLcdText(20, 20, "video: 12");
  screens::DrawLcdText(20, 40, "VIDEO: 12");
  EXPECT_EQ(Pixels(20, 20, 200, 35), Pixels(20, 40, 200, 55));
  const std::vector<uint8_t> blank = Pixels(300, 100, 400, 115);
  screens::DrawLcdText(300, 100, " -.\x84\x8e?_");
  EXPECT_EQ(Pixels(300, 100, 400, 115), blank);
}

}  // namespace
