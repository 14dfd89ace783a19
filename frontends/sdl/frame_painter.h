#pragma once
// Paints the 640 x 480 picture into a window's pixels, and only where it
// changed since the last paint: a lamp change then costs a few small
// rectangles instead of the whole window. At a whole factor every picture
// pixel is a square; at a fraction ("sharp" scaling) a window pixel that
// lies wholly in one picture pixel shows it unchanged, and one that
// straddles the edge of two shows their mix by how much of it each covers,
// so that edges stay crisp and no pixel is wider than its neighbours.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontends/sdl/window_fit.h"
#include "platform/surface.h"

namespace platform::sdl {

// How red, green and blue sit in a pixel of the target: 8-bit levels
// shifted right by *_loss, then left by *_shift; alpha bits always set.
struct PixelFormat {
  int r_shift = 16, g_shift = 8, b_shift = 0;
  int r_loss = 0, g_loss = 0, b_loss = 0;
  uint32_t alpha = 0;
};

// The window's pixels: 2, 3 or 4 bytes each, host byte order.
struct PixelTarget {
  uint8_t* pixels = nullptr;
  int pitch = 0;
  int bytes_per_pixel = 4;
  int w = 0, h = 0;
  PixelFormat format;
};

// The 16 colour numbers as they look now.
using Palette = std::array<Rgb8, 16>;
inline bool SamePalette(const Palette& a, const Palette& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

class FramePainter {
 public:
  // Everything is painted again next time, black around the picture too
  // (a new window size, a new drawable).
  void Invalidate() { full_ = true; }

  // Brings the target up to frame (kScreenWidth x kScreenHeight colour
  // numbers) and returns the rectangles of the target it changed, none
  // when the picture looks as it did. Rows not in rows are known to be as
  // last painted and are not compared.
  const std::vector<Area>& Paint(const uint8_t* frame, const Palette& palette, const PixelTarget& target,
                                 const RowMask& rows = AllRows());

 private:
  // A window column or row: the picture pixel it shows, and the share (of
  // 256) of the next one where it straddles their edge.
  struct Tap {
    int16_t first = 0;
    uint16_t next_share = 0;
  };

  void Prepare(const PixelTarget& target);
  void PaintBand(const uint8_t* frame, const PixelTarget& target, int y1, int y2, int x1, int x2);
  void PaintWhole(const uint8_t* frame, const PixelTarget& target, int y1, int y2, int x1, int x2);
  void PaintSharp(const uint8_t* frame, const PixelTarget& target, int y1, int y2, int x1, int x2);
  void AddBand(int y1, int y2, int x1, int x2);
  uint32_t Pack(int r, int g, int b) const;

  std::vector<uint8_t> shown_;  // the frame as last painted
  Palette shown_palette_{};
  std::array<uint32_t, 16> mapped_{};  // the palette as pixel values
  PixelFormat format_;
  Placement placement_;
  int target_w_ = 0, target_h_ = 0;
  int visible_w_ = 0, visible_h_ = 0;  // picture pixels that fit the target
  std::vector<Tap> columns_, rows_;    // of the picture's window pixels, for a fraction
  bool full_ = true;
  std::vector<Area> changed_;
};

}  // namespace platform::sdl
