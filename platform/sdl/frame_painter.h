#pragma once
// Paints the 640 x 480 picture into a window's pixels, scaled by a whole
// factor, and only where it changed since the last paint: a lamp change
// then costs a few small rectangles instead of the whole window.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sdl/window_fit.h"
#include "platform/surface.h"

namespace platform::sdl {

// The window's pixels: 2, 3 or 4 bytes each, host byte order.
struct PixelTarget {
  uint8_t* pixels = nullptr;
  int pitch = 0;
  int bytes_per_pixel = 4;
  int w = 0, h = 0;
};

// The 16 colour numbers as pixel values of the target's format.
using MappedColours = std::array<uint32_t, 16>;

class FramePainter {
 public:
  // Everything is painted again next time, black around the picture too
  // (a new window size, a new drawable).
  void Invalidate() { full_ = true; }

  // Brings the target up to frame (kScreenWidth x kScreenHeight colour
  // numbers) and returns the rectangles of the target it changed, none
  // when the picture looks as it did. Rows outside top..bottom are known
  // to be as last painted and are not compared.
  const std::vector<Area>& Paint(const uint8_t* frame, const MappedColours& colours, uint32_t black,
                                 const PixelTarget& target, int top = 0, int bottom = kScreenHeight - 1);

 private:
  void PaintRows(const uint8_t* frame, const MappedColours& colours, const PixelTarget& target, int y1, int y2,
                 int x1, int x2);
  void AddBand(int y1, int y2, int x1, int x2);

  std::vector<uint8_t> shown_;  // the frame as last painted
  MappedColours shown_colours_{};
  Placement placement_;
  int visible_w_ = 0, visible_h_ = 0;  // picture pixels that fit the target
  bool full_ = true;
  std::vector<Area> changed_;
};

}  // namespace platform::sdl
