#include "frontends/sdl/window_fit.h"

#include <algorithm>
#include <cstdint>

#include "platform/surface.h"

namespace platform::sdl {
namespace {

// A whole factor is kept while its picture is at least this share of the
// largest picture's height: 1280 x 960 on a 1920 x 1080 screen (89 %)
// stays sharp as squares, 640 x 480 on 1366 x 768 (63 %) is a postage
// stamp.
constexpr int kWellFilledPercent = 85;

bool FillsWell(int factor, int largest_h) {
  return factor >= 1 && kScreenHeight * factor * 100 >= kWellFilledPercent * largest_h;
}

int WholeFactor(int w, int h) { return std::min(w / kScreenWidth, h / kScreenHeight); }

}  // namespace

int FittingScale(const Area& usable) { return std::max(1, WholeFactor(usable.w, usable.h - kTitleBarPx)); }

Size FittingWindow(const Area& usable) {
  const int w = usable.w, h = usable.h - kTitleBarPx;
  const int factor = WholeFactor(w, h);
  // 4:3 in steps of 32 x 24: k picture "units" of 4 x 3, a multiple of 8.
  const int units = std::min(w / 4, h / 3) / 8 * 8;
  if (factor < 1 || FillsWell(factor, 3 * units)) {
    const int f = std::max(1, factor);
    return {kScreenWidth * f, kScreenHeight * f};
  }
  return {4 * units, 3 * units};
}

Placement PicturePlacement(int w, int h) {
  const int factor = WholeFactor(w, h);
  if (factor < 1) return {std::max(0, (w - kScreenWidth) / 2), std::max(0, (h - kScreenHeight) / 2), kScreenWidth,
                          kScreenHeight, 1};
  const int units = std::min(w / 4, h / 3);
  int pw = 4 * units, ph = 3 * units, f = 0;
  if (FillsWell(factor, ph)) {
    pw = kScreenWidth * factor;
    ph = kScreenHeight * factor;
    f = factor;
  }
  return {(w - pw) / 2, (h - ph) / 2, pw, ph, f};
}

void DrawableToPicture(const Placement& p, int dx, int dy, int& x, int& y) {
  // The centre of drawable pixel d lies at d + 1/2; floor division keeps a
  // pixel left of the picture off it, not column 0's.
  auto to_picture = [](int d, int origin, int length, int size) {
    const int64_t twice = 2 * int64_t(d - origin) + 1;
    const int64_t px = twice >= 0 ? twice * size / (2 * int64_t(length)) : -1;
    return int(std::clamp<int64_t>(px, 0, size - 1));
  };
  x = to_picture(dx, p.x, p.w, kScreenWidth);
  y = to_picture(dy, p.y, p.h, kScreenHeight);
}

namespace {

// The first drawable pixel whose centre falls in picture pixel px.
int PictureToDrawable(int origin, int length, int size, int px) {
  const int64_t n = 2 * int64_t(length) * px - size;
  return origin + int(n <= 0 ? 0 : (n + 2 * size - 1) / (2 * size));
}

}  // namespace

int PictureToDrawableX(const Placement& p, int px) { return PictureToDrawable(p.x, p.w, kScreenWidth, px); }
int PictureToDrawableY(const Placement& p, int py) { return PictureToDrawable(p.y, p.h, kScreenHeight, py); }

}  // namespace platform::sdl
