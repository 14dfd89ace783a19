// Window sizing and picture placement of the SDL front end, and the
// painter that sends only what changed, at whole factors and sharp at
// fractions.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "frontends/sdl/frame_painter.h"
#include "frontends/sdl/window_fit.h"
#include "platform/surface.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using namespace platform::sdl;

struct FitCase {
  const char* name;
  Area usable;
  int w, h;  // the window
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FittingWindowTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingWindowTest, TheLargestSharpPictureWhoseWindowFits) {
  const FitCase& c = GetParam();
  const Size s = FittingWindow(c.usable);
  EXPECT_EQ(s.w, c.w);
  EXPECT_EQ(s.h, c.h);
  EXPECT_EQ(s.w * 3, s.h * 4) << "4:3";
  // The window and its title bar fit.
  EXPECT_LE(s.w, std::max(c.usable.w, kScreenWidth));
  EXPECT_LE(s.h + kTitleBarPx, std::max(c.usable.h, kScreenHeight + kTitleBarPx));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FittingWindowTest,
    ::testing::Values(FitCase{"laptop_1366x768", {0, 0, 1366, 768}, 960, 720},
                      FitCase{"laptop_1366x768_panel", {0, 27, 1366, 741}, 928, 696},
                      FitCase{"full_hd_panel", {0, 27, 1920, 1053}, 1280, 960},
                      FitCase{"sxga", {0, 0, 1280, 1024}, 1280, 960},
                      FitCase{"wxga_plus", {0, 0, 1600, 900}, 1120, 840},
                      FitCase{"uxga", {0, 0, 1600, 1200}, 1536, 1152},
                      FitCase{"uhd", {0, 0, 3840, 2160}, 2560, 1920},
                      FitCase{"second_monitor", {1920, 0, 2560, 1440}, 1856, 1392},
                      FitCase{"tiny", {0, 0, 800, 480}, 640, 480}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FittingScale, TheLargestWholeFactorWhoseWindowFits) {
  EXPECT_EQ(FittingScale({0, 27, 1366, 741}), 1);
  EXPECT_EQ(FittingScale({0, 0, 1280, 1024}), 2);
  EXPECT_EQ(FittingScale({0, 0, 3840, 2160}), 4);
  EXPECT_EQ(FittingScale({0, 0, 800, 480}), 1);
}

struct PlaceCase {
  int w, h;       // the drawable
  Placement want;
};

TEST(PicturePlacement, AWholeFactorWhereItFillsWellElseTheLargest43PictureCentred) {
  for (const PlaceCase& c : {
           PlaceCase{1920, 1080, {320, 60, 1280, 960, 2}},   // 89 % of the height: squares stay
           PlaceCase{1280, 1024, {0, 32, 1280, 960, 2}},
           PlaceCase{1366, 768, {171, 0, 1024, 768, 0}},     // 63 % at factor 1: sharp 1.6
           PlaceCase{960, 720, {0, 0, 960, 720, 0}},         // the laptop's window: 1.5
           PlaceCase{1001, 707, {30, 1, 940, 705, 0}},       // an odd size after a resize
           PlaceCase{1600, 1200, {0, 0, 1600, 1200, 0}},     // 2.5: factor 2 leaves a fifth
           PlaceCase{640, 480, {0, 0, 640, 480, 1}},
           PlaceCase{600, 400, {0, 0, 640, 480, 1}},         // smaller than the picture: its corner
       }) {
    const Placement p = PicturePlacement(c.w, c.h);
    EXPECT_EQ(p.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(p.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(p.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(p.h, c.want.h) << c.w << "x" << c.h;
    EXPECT_EQ(p.factor, c.want.factor) << c.w << "x" << c.h;
  }
}

// A drawable pixel that lies wholly within a picture pixel maps back to it,
// one that straddles two maps to one of them, and PictureToDrawable names
// the first drawable pixel of each picture pixel.
TEST(PicturePlacement, ThePointerMapsExactlyOntoThePicturesPixels) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1283, 967}, std::pair{1366, 768}, std::pair{960, 720},
                      std::pair{1001, 707}, std::pair{2561, 1441}}) {
    const Placement p = PicturePlacement(w, h);
    // Drawable pixel d covers [d * 640, (d + 1) * 640) and picture pixel q
    // covers [q * length, (q + 1) * length), in 1 / length of a picture pixel.
    auto check = [&](int origin, int length, int size, bool across) {
      for (int d = 0; d < length; ++d) {
        int x = -1, y = -1;
        if (across)
          DrawableToPicture(p, origin + d, p.y, x, y);
        else
          DrawableToPicture(p, p.x, origin + d, y, x);
        const int64_t left = int64_t(d) * size, right = left + size, q = left / length;
        if (right <= (q + 1) * length)
          ASSERT_EQ(x, q) << w << "x" << h << (across ? " column " : " row ") << d;
        else
          ASSERT_TRUE(x == q || x == q + 1) << w << "x" << h << (across ? " column " : " row ") << d;
      }
      for (int q = 0; q < size; ++q) {
        const int first = across ? PictureToDrawableX(p, q) : PictureToDrawableY(p, q);
        int x = -1, y = -1, before = -1;
        if (across) {
          DrawableToPicture(p, first, p.y, x, y);
          DrawableToPicture(p, first - 1, p.y, before, y);
        } else {
          DrawableToPicture(p, p.x, first, y, x);
          DrawableToPicture(p, p.x, first - 1, y, before);
        }
        ASSERT_EQ(x, q) << w << "x" << h;
        ASSERT_EQ(before, std::max(q - 1, 0)) << w << "x" << h;
      }
      EXPECT_EQ(across ? PictureToDrawableX(p, size) : PictureToDrawableY(p, size), origin + length);
    };
    check(p.x, p.w, kScreenWidth, true);
    check(p.y, p.h, kScreenHeight, false);
    int mx = -1, my = -1;
    DrawableToPicture(p, 0, 0, mx, my);  // the black border: kept on the picture
    EXPECT_EQ(mx, 0);
    EXPECT_EQ(my, 0);
    DrawableToPicture(p, w - 1, h - 1, mx, my);
    EXPECT_EQ(mx, 639);
    EXPECT_EQ(my, 479);
  }
}

// A 32-bit drawable, XRGB.
struct Drawable {
  int w, h;
  std::vector<uint32_t> pixels;
  Drawable(int w_, int h_) : w(w_), h(h_), pixels(size_t(w_) * size_t(h_), 0xDEADBEEF) {}
  PixelTarget Target() { return {reinterpret_cast<uint8_t*>(pixels.data()), w * 4, 4, w, h, {}}; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)]; }
};

Palette Greys() {
  Palette p{};
  for (int i = 0; i < 16; ++i) p[size_t(i)] = {uint8_t(i * 17), uint8_t(i * 17), uint8_t(i * 17)};
  return p;
}

uint32_t Grey(int i) { return uint32_t(i * 17) * 0x010101u; }

TEST(FramePainter, PaintsEverythingFirstThenOnlyTheChangedRectangles) {
  Drawable d(2 * kScreenWidth + 6, 2 * kScreenHeight + 4);  // factor 2 and a border
  std::vector<uint8_t> frame(size_t(kScreenWidth) * kScreenHeight, 1);
  FramePainter painter;

  auto first = painter.Paint(frame.data(), Greys(), d.Target());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].w, d.w);
  EXPECT_EQ(d.At(0, 0), 0u);                    // border
  EXPECT_EQ(d.At(3, 2), Grey(1));               // picture pixel (0, 0)
  EXPECT_EQ(d.At(d.w - 4, d.h - 3), Grey(1));   // picture pixel (639, 479)

  EXPECT_TRUE(painter.Paint(frame.data(), Greys(), d.Target()).empty()) << "nothing changed";

  // Two changes far apart are two rectangles, each exactly the change.
  frame[size_t(10) * kScreenWidth + 20] = 5;
  frame[size_t(400) * kScreenWidth + 600] = 7;
  frame[size_t(401) * kScreenWidth + 602] = 7;
  auto changed = painter.Paint(frame.data(), Greys(), d.Target());
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].x, 3 + 40);
  EXPECT_EQ(changed[0].y, 2 + 20);
  EXPECT_EQ(changed[0].w, 2);
  EXPECT_EQ(changed[0].h, 2);
  EXPECT_EQ(changed[1].x, 3 + 1200);
  EXPECT_EQ(changed[1].w, 3 * 2);
  EXPECT_EQ(changed[1].h, 2 * 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(d.At(3 + 40 + k % 2, 2 + 20 + k / 2), Grey(5));
  EXPECT_EQ(d.At(3 + 42, 22), Grey(1));

  // A colour register change repaints the whole picture, not the border.
  Palette other = Greys();
  other[1] = {0x12, 0x34, 0x56};
  auto recoloured = painter.Paint(frame.data(), other, d.Target());
  ASSERT_EQ(recoloured.size(), 1u);
  EXPECT_EQ(recoloured[0].w, 2 * kScreenWidth);
  EXPECT_EQ(d.At(3, 2), 0x123456u);

  // A new drawable size is painted whole again.
  Drawable small(kScreenWidth, kScreenHeight);
  auto whole = painter.Paint(frame.data(), other, small.Target());
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(small.At(20, 10), Grey(5));
}

TEST(FramePainter, KeepsToADrawableSmallerThanThePicture) {
  std::vector<uint8_t> frame(size_t(kScreenWidth) * kScreenHeight, 3);
  std::vector<uint16_t> pixels(size_t(300) * 200, 0);
  PixelTarget target{reinterpret_cast<uint8_t*>(pixels.data()), 300 * 2, 2, 300, 200, {11, 5, 0, 3, 2, 3, 0}};
  FramePainter painter;
  painter.Paint(frame.data(), Greys(), target);
  frame.back() = 9;  // off the drawable: nothing to send
  EXPECT_TRUE(painter.Paint(frame.data(), Greys(), target).empty());
  EXPECT_EQ(pixels.back(), uint16_t(((51 >> 3) << 11) | ((51 >> 2) << 5) | (51 >> 3)));
}

// At 1.5 every other window column straddles two picture columns: those
// show the two mixed half and half, all others a picture pixel as it is;
// so does a row.
TEST(FramePainter, AFractionMixesOnlyWhereAWindowPixelStraddlesTwo) {
  Drawable d(960, 720);
  std::vector<uint8_t> frame(size_t(kScreenWidth) * kScreenHeight, 0);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) frame[size_t(y) * kScreenWidth + size_t(x)] = uint8_t(x % 2 ? 15 : 0);
  FramePainter painter;
  painter.Paint(frame.data(), Greys(), d.Target());
  // Picture columns 0, 1, 2 (black, white, black) cover window columns
  // [0, 1.5), [1.5, 3), [3, 4.5).
  EXPECT_EQ(d.At(0, 7), Grey(0));
  EXPECT_EQ(d.At(1, 7), 0x808080u) << "half of each";
  EXPECT_EQ(d.At(2, 7), Grey(15));
  EXPECT_EQ(d.At(3, 7), Grey(0));
  EXPECT_EQ(d.At(959, 7), Grey(15));

  // One pixel changed: the window pixels that show anything of it, and
  // only they, are sent and repainted.
  frame[size_t(101) * kScreenWidth + 200] = 9;  // window [300, 301.5) x [151.5, 153)
  platform::RowMask row{};
  row[101 / 64] = uint64_t(1) << (101 % 64);
  auto changed = painter.Paint(frame.data(), Greys(), d.Target(), row);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].x, 300);
  EXPECT_EQ(changed[0].y, 151);
  EXPECT_EQ(changed[0].w, 2);
  EXPECT_EQ(changed[0].h, 2);
  EXPECT_EQ(d.At(300, 152), Grey(9));
  // Window (301, 152) is half picture (200, 101) and half (201, 101), white.
  EXPECT_EQ(d.At(301, 152), ((uint32_t(9 * 17 + 255) + 1) / 2) * 0x010101u);
  // Window (300, 151) is half (200, 100), black, and half (200, 101).
  EXPECT_EQ(d.At(300, 151), ((uint32_t(9 * 17) + 1) / 2) * 0x010101u);
}

// The painted picture through every window size a user may drag to: a
// plain area stays in its own colour to the last window pixel, and only
// the pixels at an edge between two colours are mixed.
TEST(FramePainter, APlainAreaIsItsOwnColourAtEverySize) {
  std::vector<uint8_t> frame(size_t(kScreenWidth) * kScreenHeight, 7);
  for (int y = 200; y < 300; ++y)
    for (int x = 100; x < 400; ++x) frame[size_t(y) * kScreenWidth + size_t(x)] = 12;
  for (auto [w, h] : {std::pair{1366, 768}, std::pair{1001, 707}, std::pair{700, 500}, std::pair{1100, 825}}) {
    Drawable d(w, h);
    FramePainter painter;
    painter.Paint(frame.data(), Greys(), d.Target());
    const Placement p = PicturePlacement(w, h);
    int mixed = 0;
    for (int y = p.y; y < p.y + p.h; ++y)
      for (int x = p.x; x < p.x + p.w; ++x) {
        const uint32_t v = d.At(x, y);
        if (v != Grey(7) && v != Grey(12)) ++mixed;
      }
    // The rectangle's edge: at most one window pixel across on each side.
    EXPECT_LE(mixed, 2 * (p.w * 300 / 640 + p.h * 100 / 480) + 8) << w << "x" << h;
    EXPECT_EQ(d.At(p.x, p.y), Grey(7));
    EXPECT_EQ(d.At(p.x + p.w - 1, p.y + p.h - 1), Grey(7));
  }
}

}  // namespace
