// Window sizing and picture placement of the SDL front end, and the
// painter that sends only what changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/sdl/frame_painter.h"
#include "platform/sdl/window_fit.h"
#include "platform/surface.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using namespace platform::sdl;

struct FitCase {
  const char* name;
  Area usable;
  int scale;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FittingScaleTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingScaleTest, TheLargestWholeFactorWhoseWindowFits) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FittingScale(c.usable), c.scale);
  // The window and its title bar fit.
  EXPECT_LE(kScreenWidth * c.scale, std::max(c.usable.w, kScreenWidth));
  EXPECT_LE(kScreenHeight * c.scale + kTitleBarPx, std::max(c.usable.h, kScreenHeight + kTitleBarPx));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FittingScaleTest,
    ::testing::Values(FitCase{"laptop_1366x768_panel", {0, 27, 1366, 741}, 1},
                      FitCase{"full_hd_panel", {0, 27, 1920, 1053}, 2}, FitCase{"sxga", {0, 0, 1280, 1024}, 2},
                      FitCase{"uxga", {0, 0, 1600, 1200}, 2}, FitCase{"uhd", {0, 0, 3840, 2160}, 4},
                      FitCase{"second_monitor", {1920, 0, 2560, 1440}, 2},
                      FitCase{"tiny", {0, 0, 800, 480}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PicturePlacement, CentredAtTheLargestFactorThatFits) {
  Placement p = PicturePlacement(1001, 777);  // an odd size after a resize
  EXPECT_EQ(p.factor, 1);
  EXPECT_EQ(p.x, (1001 - 640) / 2);
  EXPECT_EQ(p.y, (777 - 480) / 2);
  p = PicturePlacement(1920, 1080);
  EXPECT_EQ(p.factor, 2);
  EXPECT_EQ(p.x, 320);
  EXPECT_EQ(p.y, 60);
  p = PicturePlacement(600, 400);  // smaller than the picture
  EXPECT_EQ(p.factor, 1);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

TEST(PicturePlacement, EveryDrawablePixelOfAPicturePixelMapsBackToIt) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1283, 967}, std::pair{2561, 1441}}) {
    const Placement p = PicturePlacement(w, h);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{639, 479}, std::pair{296, 59}, std::pair{17, 401}})
      for (int k = 0; k < p.factor; ++k) {
        int mx = -1, my = -1;
        DrawableToPicture(p, p.x + x * p.factor + k, p.y + y * p.factor + (p.factor - 1 - k), mx, my);
        EXPECT_EQ(mx, x) << w << "x" << h;
        EXPECT_EQ(my, y) << w << "x" << h;
      }
    int mx = -1, my = -1;
    DrawableToPicture(p, 0, 0, mx, my);  // the black border: kept on the picture
    EXPECT_EQ(mx, 0);
    EXPECT_EQ(my, 0);
    DrawableToPicture(p, w - 1, h - 1, mx, my);
    EXPECT_EQ(mx, 639);
    EXPECT_EQ(my, 479);
  }
}

// A 32-bit drawable with room for the picture at factor 2 and a border.
struct Drawable {
  int w = 2 * kScreenWidth + 6, h = 2 * kScreenHeight + 4;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(w) * size_t(h), 0xDEADBEEF);
  PixelTarget Target() { return {reinterpret_cast<uint8_t*>(pixels.data()), w * 4, 4, w, h}; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)]; }
};

MappedColours Colours() {
  MappedColours c{};
  for (uint32_t i = 0; i < 16; ++i) c[i] = 0xFF000000u | (i * 0x111111u);
  return c;
}

TEST(FramePainter, PaintsEverythingFirstThenOnlyTheChangedRectangles) {
  Drawable d;
  std::vector<uint8_t> frame(size_t(kScreenWidth) * kScreenHeight, 1);
  FramePainter painter;
  const uint32_t black = 0xFF000000u;

  auto first = painter.Paint(frame.data(), Colours(), black, d.Target());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].w, d.w);
  EXPECT_EQ(d.At(0, 0), black);                   // border
  EXPECT_EQ(d.At(3, 2), Colours()[1]);            // picture pixel (0, 0)
  EXPECT_EQ(d.At(d.w - 4, d.h - 3), Colours()[1]);  // picture pixel (639, 479)

  EXPECT_TRUE(painter.Paint(frame.data(), Colours(), black, d.Target()).empty()) << "nothing changed";

  // Two changes far apart are two rectangles, each exactly the change.
  frame[size_t(10) * kScreenWidth + 20] = 5;
  frame[size_t(400) * kScreenWidth + 600] = 7;
  frame[size_t(401) * kScreenWidth + 602] = 7;
  auto changed = painter.Paint(frame.data(), Colours(), black, d.Target());
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].x, 3 + 40);
  EXPECT_EQ(changed[0].y, 2 + 20);
  EXPECT_EQ(changed[0].w, 2);
  EXPECT_EQ(changed[0].h, 2);
  EXPECT_EQ(changed[1].x, 3 + 1200);
  EXPECT_EQ(changed[1].w, 3 * 2);
  EXPECT_EQ(changed[1].h, 2 * 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(d.At(3 + 40 + k % 2, 2 + 20 + k / 2), Colours()[5]);
  EXPECT_EQ(d.At(3 + 42, 22), Colours()[1]);

  // A colour register change repaints the whole picture, not the border.
  MappedColours other = Colours();
  other[1] = 0xFF123456u;
  auto recoloured = painter.Paint(frame.data(), other, black, d.Target());
  ASSERT_EQ(recoloured.size(), 1u);
  EXPECT_EQ(recoloured[0].w, 2 * kScreenWidth);
  EXPECT_EQ(d.At(3, 2), 0xFF123456u);

  // A new drawable size is painted whole again.
  Drawable small;
  small.w = kScreenWidth;
  small.h = kScreenHeight;
  small.pixels.assign(size_t(small.w) * size_t(small.h), 0);
  auto whole = painter.Paint(frame.data(), other, black, small.Target());
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(small.At(20, 10), Colours()[5]);
}

TEST(FramePainter, KeepsToADrawableSmallerThanThePicture) {
  std::vector<uint8_t> frame(size_t(kScreenWidth) * kScreenHeight, 3);
  std::vector<uint16_t> pixels(size_t(300) * 200, 0);
  PixelTarget target{reinterpret_cast<uint8_t*>(pixels.data()), 300 * 2, 2, 300, 200};
  FramePainter painter;
  painter.Paint(frame.data(), Colours(), 0, target);
  frame.back() = 9;  // off the drawable: nothing to send
  EXPECT_TRUE(painter.Paint(frame.data(), Colours(), 0, target).empty());
  EXPECT_EQ(pixels.back(), uint16_t(Colours()[3]));
}

}  // namespace
