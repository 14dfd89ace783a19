#include "platform/sdl/window_fit.h"

#include <algorithm>

#include "platform/surface.h"

namespace platform::sdl {

int FittingScale(const Area& usable) {
  int by_width = usable.w / kScreenWidth;
  int by_height = (usable.h - kTitleBarPx) / kScreenHeight;
  return std::max(1, std::min(by_width, by_height));
}

Placement PicturePlacement(int w, int h) {
  int factor = std::max(1, std::min(w / kScreenWidth, h / kScreenHeight));
  // Smaller than the picture: its top-left corner stays in view.
  return {std::max(0, (w - kScreenWidth * factor) / 2), std::max(0, (h - kScreenHeight * factor) / 2), factor};
}

void DrawableToPicture(const Placement& p, int dx, int dy, int& x, int& y) {
  // Floor division: a pixel left of the picture is off it, not column 0's.
  auto to_picture = [&](int d, int origin, int size) {
    int offset = d - origin;
    int px = offset >= 0 ? offset / p.factor : -1;
    return std::clamp(px, 0, size - 1);
  };
  x = to_picture(dx, p.x, kScreenWidth);
  y = to_picture(dy, p.y, kScreenHeight);
}

}  // namespace platform::sdl
