/*
 * Compares the new frame row by row with a kept copy of the last one and writes the differing
 * spans into the target, each picture pixel as a square block. Paint settles placement and visible
 * size first, because both helpers read them: PaintRows writes the pixels, AddBand records the
 * same span as a target rectangle. A new placement, changed colours or Invalidate bypass the
 * comparison. Otherwise the target must still hold what the previous call painted.
 */
#include "platform/sdl/frame_painter.h"

#include <algorithm>
#include <cstring>

#include "platform/surface.h"

namespace platform::sdl {
namespace {

// Rows that changed this close together are sent as one rectangle: each
// rectangle is a request to the display server of its own.
constexpr int kJoinGapRows = 8;
constexpr size_t kMaxRects = 16;

void StorePixel(uint8_t* at, uint32_t value, int bytes) {
  std::memcpy(at, &value, size_t(bytes));  // little-endian host: low bytes first
}

}  // namespace

// The result refers to changed_, which the next call clears, so it must be used before painting
// again.
const std::vector<Area>& FramePainter::Paint(const uint8_t* frame, const MappedColours& colours, uint32_t black,
                                             const PixelTarget& target, int top, int bottom) {
  changed_.clear();
  const Placement placement = PicturePlacement(target.w, target.h);
  if (placement.x != placement_.x || placement.y != placement_.y || placement.factor != placement_.factor)
    full_ = true;
  placement_ = placement;
  // A drawable smaller than the picture shows its top-left part.
  visible_w_ = std::min(kScreenWidth, (target.w - placement.x) / placement.factor);
  visible_h_ = std::min(kScreenHeight, (target.h - placement.y) / placement.factor);
  const size_t frame_bytes = size_t(kScreenWidth) * kScreenHeight;

  if (full_ || shown_.size() != frame_bytes) {
    for (int y = 0; y < target.h; ++y) {
      uint8_t* row = target.pixels + size_t(y) * size_t(target.pitch);
      for (int x = 0; x < target.w; ++x) StorePixel(row + size_t(x) * size_t(target.bytes_per_pixel), black,
                                                  target.bytes_per_pixel);
    }
    PaintRows(frame, colours, target, 0, kScreenHeight - 1, 0, kScreenWidth - 1);
    shown_.assign(frame, frame + frame_bytes);
    shown_colours_ = colours;
    full_ = false;
    // One rectangle over the whole target, since the black fill touched the border as well.
    changed_.assign(1, Area{0, 0, target.w, target.h});
    return changed_;
  }

  if (colours != shown_colours_) {
    // A colour register changed: the whole picture may look different.
    shown_colours_ = colours;
    PaintRows(frame, colours, target, 0, kScreenHeight - 1, 0, kScreenWidth - 1);
    std::memcpy(shown_.data(), frame, frame_bytes);
    AddBand(0, kScreenHeight - 1, 0, kScreenWidth - 1);
    return changed_;
  }

  // Bands of changed rows, each with the columns that changed in it.
  int band_y1 = -1, band_y2 = -1, band_x1 = kScreenWidth, band_x2 = -1;
  auto flush = [&] {
    if (band_y1 < 0) return;
    PaintRows(frame, colours, target, band_y1, band_y2, band_x1, band_x2);
    // Whole rows can be copied although a narrower span was painted: outside the band's columns
    // both frames agree.
    for (int y = band_y1; y <= band_y2; ++y)
      std::memcpy(&shown_[size_t(y) * kScreenWidth], frame + size_t(y) * kScreenWidth, kScreenWidth);
    AddBand(band_y1, band_y2, band_x1, band_x2);
    band_y1 = -1;
    band_x1 = kScreenWidth;
    band_x2 = -1;
  };
  for (int y = std::max(top, 0); y <= std::min(bottom, kScreenHeight - 1); ++y) {
    const uint8_t* now = frame + size_t(y) * kScreenWidth;
    const uint8_t* was = &shown_[size_t(y) * kScreenWidth];
    if (std::memcmp(now, was, kScreenWidth) == 0) continue;
    // The memcmp found a difference, so both scans stop inside the row without a bounds test.
    int x1 = 0, x2 = kScreenWidth - 1;
    while (now[x1] == was[x1]) ++x1;
    while (now[x2] == was[x2]) --x2;
    // With the band's last row at 10, a change in row 18 still joins it, while one in row 19
    // flushes first. Unchanged rows inside a band are repainted with it.
    if (band_y1 >= 0 && y - band_y2 > kJoinGapRows) flush();
    if (band_y1 < 0) band_y1 = y;
    band_y2 = y;
    band_x1 = std::min(band_x1, x1);
    band_x2 = std::max(band_x2, x2);
  }
  // The last band is still open when the loop ends.
  flush();
  return changed_;
}

void FramePainter::AddBand(int y1, int y2, int x1, int x2) {
  const int f = placement_.factor;
  x2 = std::min(x2, visible_w_ - 1);
  y2 = std::min(y2, visible_h_ - 1);
  if (x1 > x2 || y1 > y2) return;
  // Both ends are inclusive, hence the + 1. With factor 2 and the picture at 10, 20, columns 3 to
  // 5 of row 4 give x 16, y 28, width 6, height 2.
  Area a{placement_.x + x1 * f, placement_.y + y1 * f, (x2 - x1 + 1) * f, (y2 - y1 + 1) * f};
  if (changed_.size() < kMaxRects) {
    changed_.push_back(a);
    return;
  }
  // Too many pieces: the last one grows to hold them all.
  Area& last = changed_.back();
  // The far edges are taken before last.x and last.y move, as the old sizes count from the old
  // corner: x 10, width 5 joined with x 4, width 3 gives right 15, then x 4, width 11.
  int right = std::max(last.x + last.w, a.x + a.w), bottom = std::max(last.y + last.h, a.y + a.h);
  last.x = std::min(last.x, a.x);
  last.y = std::min(last.y, a.y);
  last.w = right - last.x;
  last.h = bottom - last.y;
}

void FramePainter::PaintRows(const uint8_t* frame, const MappedColours& colours, const PixelTarget& target, int y1,
                             int y2, int x1, int x2) {
  const int f = placement_.factor;
  const int bytes = target.bytes_per_pixel;
  x2 = std::min(x2, visible_w_ - 1);
  y2 = std::min(y2, visible_h_ - 1);
  if (x1 > x2) return;
  // Bytes in one painted target row, also the length copied down for the factor's other rows: 3
  // columns at factor 2 and 4 bytes make 24.
  const size_t run = size_t(x2 - x1 + 1) * size_t(f) * size_t(bytes);
  for (int y = y1; y <= y2; ++y) {
    const uint8_t* src = frame + size_t(y) * kScreenWidth;
    uint8_t* first = target.pixels + size_t(placement_.y + y * f) * size_t(target.pitch) +
                     size_t(placement_.x + x1 * f) * size_t(bytes);
    if (bytes == 4) {
      auto* out = reinterpret_cast<uint32_t*>(first);
      for (int x = x1; x <= x2; ++x) {
        const uint32_t v = colours[src[x] & 15];
        for (int k = 0; k < f; ++k) *out++ = v;
      }
    } else {
      uint8_t* out = first;
      for (int x = x1; x <= x2; ++x) {
        const uint32_t v = colours[src[x] & 15];
        for (int k = 0; k < f; ++k, out += bytes) StorePixel(out, v, bytes);
      }
    }
    // The other rows of the factor are copies of the first.
    for (int k = 1; k < f; ++k) std::memcpy(first + size_t(k) * size_t(target.pitch), first, run);
  }
}

}  // namespace platform::sdl
