#include "frontends/sdl/frame_painter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/surface.h"

namespace platform::sdl {
namespace {

// Rows that changed this close together are sent as one rectangle: each
// rectangle is a request to the display server of its own.
constexpr int kJoinGapRows = 8;
constexpr size_t kMaxRects = 16;
constexpr int kShareOne = 256;

void StorePixel(uint8_t* at, uint32_t value, int bytes) {
  std::memcpy(at, &value, size_t(bytes));  // little-endian host: low bytes first
}

// The window pixels [begin, end) of a picture of length pixels that show
// anything of picture pixels a1..a2 (of size): those that overlap them.
std::pair<int, int> Span(int length, int size, int a1, int a2) {
  const int64_t begin = int64_t(a1) * length / size;
  const int64_t end = (int64_t(a2 + 1) * length + size - 1) / size;
  return {int(begin), int(end)};
}

bool SameFormat(const PixelFormat& a, const PixelFormat& b) {
  return a.r_shift == b.r_shift && a.g_shift == b.g_shift && a.b_shift == b.b_shift && a.r_loss == b.r_loss &&
         a.g_loss == b.g_loss && a.b_loss == b.b_loss && a.alpha == b.alpha;
}

}  // namespace

uint32_t FramePainter::Pack(int r, int g, int b) const {
  return (uint32_t(r >> format_.r_loss) << format_.r_shift) | (uint32_t(g >> format_.g_loss) << format_.g_shift) |
         (uint32_t(b >> format_.b_loss) << format_.b_shift) | format_.alpha;
}

void FramePainter::Prepare(const PixelTarget& target) {
  const Placement p = PicturePlacement(target.w, target.h);
  if (p.x != placement_.x || p.y != placement_.y || p.w != placement_.w || p.h != placement_.h ||
      p.factor != placement_.factor || target.w != target_w_ || target.h != target_h_ ||
      !SameFormat(target.format, format_))
    full_ = true;
  if (!full_) return;
  placement_ = p;
  target_w_ = target.w;
  target_h_ = target.h;
  format_ = target.format;
  if (p.factor > 0) {
    // A drawable smaller than the picture shows its top-left part.
    visible_w_ = std::min(kScreenWidth, (target.w - p.x) / p.factor);
    visible_h_ = std::min(kScreenHeight, (target.h - p.y) / p.factor);
    return;
  }
  visible_w_ = kScreenWidth;
  visible_h_ = kScreenHeight;
  // Window pixel i covers picture pixels [i * size / length, (i + 1) * size
  // / length): at most two, since the picture is never scaled down.
  auto taps = [](int length, int size) {
    std::vector<Tap> t(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
      const int64_t first = int64_t(i) * size / length;
      const int64_t over = int64_t(i + 1) * size - (first + 1) * length;  // in 1 / length of a picture pixel
      t[size_t(i)].first = int16_t(first);
      if (over > 0) t[size_t(i)].next_share = uint16_t((over * kShareOne + size / 2) / size);
    }
    return t;
  };
  columns_ = taps(p.w, kScreenWidth);
  rows_ = taps(p.h, kScreenHeight);
}

const std::vector<Area>& FramePainter::Paint(const uint8_t* frame, const Palette& palette, const PixelTarget& target,
                                             const RowMask& rows) {
  changed_.clear();
  Prepare(target);
  const size_t frame_bytes = size_t(kScreenWidth) * kScreenHeight;
  const bool recoloured = !SamePalette(palette, shown_palette_);
  if (full_ || recoloured) {
    shown_palette_ = palette;
    for (size_t c = 0; c < mapped_.size(); ++c) mapped_[c] = Pack(palette[c].r, palette[c].g, palette[c].b);
  }

  if (full_ || shown_.size() != frame_bytes) {
    const uint32_t black = Pack(0, 0, 0);
    for (int y = 0; y < target.h; ++y) {
      uint8_t* row = target.pixels + size_t(y) * size_t(target.pitch);
      for (int x = 0; x < target.w; ++x) StorePixel(row + size_t(x) * size_t(target.bytes_per_pixel), black,
                                                  target.bytes_per_pixel);
    }
    PaintBand(frame, target, 0, kScreenHeight - 1, 0, kScreenWidth - 1);
    shown_.assign(frame, frame + frame_bytes);
    full_ = false;
    changed_.assign(1, Area{0, 0, target.w, target.h});
    return changed_;
  }

  if (recoloured) {
    // A colour register changed: the whole picture may look different.
    PaintBand(frame, target, 0, kScreenHeight - 1, 0, kScreenWidth - 1);
    std::memcpy(shown_.data(), frame, frame_bytes);
    AddBand(0, kScreenHeight - 1, 0, kScreenWidth - 1);
    return changed_;
  }

  // Bands of changed rows, each with the columns that changed in it. A
  // fraction mixes a pixel with its neighbours, so each band is painted
  // from the new frame in full before shown_ takes it.
  int band_y1 = -1, band_y2 = -1, band_x1 = kScreenWidth, band_x2 = -1;
  auto flush = [&] {
    if (band_y1 < 0) return;
    PaintBand(frame, target, band_y1, band_y2, band_x1, band_x2);
    for (int y = band_y1; y <= band_y2; ++y)
      std::memcpy(&shown_[size_t(y) * kScreenWidth], frame + size_t(y) * kScreenWidth, kScreenWidth);
    AddBand(band_y1, band_y2, band_x1, band_x2);
    band_y1 = -1;
    band_x1 = kScreenWidth;
    band_x2 = -1;
  };
  for (int y = 0; y < kScreenHeight; ++y) {
    if (!HasRow(rows, y)) continue;
    const uint8_t* now = frame + size_t(y) * kScreenWidth;
    const uint8_t* was = &shown_[size_t(y) * kScreenWidth];
    if (std::memcmp(now, was, kScreenWidth) == 0) continue;
    int x1 = 0, x2 = kScreenWidth - 1;
    while (now[x1] == was[x1]) ++x1;
    while (now[x2] == was[x2]) --x2;
    if (band_y1 >= 0 && y - band_y2 > kJoinGapRows) flush();
    if (band_y1 < 0) band_y1 = y;
    band_y2 = y;
    band_x1 = std::min(band_x1, x1);
    band_x2 = std::max(band_x2, x2);
  }
  flush();
  return changed_;
}

void FramePainter::AddBand(int y1, int y2, int x1, int x2) {
  x2 = std::min(x2, visible_w_ - 1);
  y2 = std::min(y2, visible_h_ - 1);
  if (x1 > x2 || y1 > y2) return;
  auto [left, right] = Span(placement_.w, kScreenWidth, x1, x2);
  auto [upper, lower] = Span(placement_.h, kScreenHeight, y1, y2);
  right = std::min(right, target_w_ - placement_.x);
  lower = std::min(lower, target_h_ - placement_.y);
  Area a{placement_.x + left, placement_.y + upper, right - left, lower - upper};
  if (a.w <= 0 || a.h <= 0) return;
  if (changed_.size() < kMaxRects) {
    changed_.push_back(a);
    return;
  }
  // Too many pieces: the last one grows to hold them all.
  Area& last = changed_.back();
  int far_right = std::max(last.x + last.w, a.x + a.w), far_bottom = std::max(last.y + last.h, a.y + a.h);
  last.x = std::min(last.x, a.x);
  last.y = std::min(last.y, a.y);
  last.w = far_right - last.x;
  last.h = far_bottom - last.y;
}

void FramePainter::PaintBand(const uint8_t* frame, const PixelTarget& target, int y1, int y2, int x1, int x2) {
  x2 = std::min(x2, visible_w_ - 1);
  y2 = std::min(y2, visible_h_ - 1);
  if (x1 > x2 || y1 > y2) return;
  if (placement_.factor > 0)
    PaintWhole(frame, target, y1, y2, x1, x2);
  else
    PaintSharp(frame, target, y1, y2, x1, x2);
}

void FramePainter::PaintWhole(const uint8_t* frame, const PixelTarget& target, int y1, int y2, int x1, int x2) {
  const int f = placement_.factor;
  const int bytes = target.bytes_per_pixel;
  const size_t run = size_t(x2 - x1 + 1) * size_t(f) * size_t(bytes);
  for (int y = y1; y <= y2; ++y) {
    const uint8_t* src = frame + size_t(y) * kScreenWidth;
    uint8_t* first = target.pixels + size_t(placement_.y + y * f) * size_t(target.pitch) +
                     size_t(placement_.x + x1 * f) * size_t(bytes);
    if (bytes == 4) {
      auto* out = reinterpret_cast<uint32_t*>(first);
      for (int x = x1; x <= x2; ++x) {
        const uint32_t v = mapped_[src[x] & 15];
        for (int k = 0; k < f; ++k) *out++ = v;
      }
    } else {
      uint8_t* out = first;
      for (int x = x1; x <= x2; ++x) {
        const uint32_t v = mapped_[src[x] & 15];
        for (int k = 0; k < f; ++k, out += bytes) StorePixel(out, v, bytes);
      }
    }
    // The other rows of the factor are copies of the first.
    for (int k = 1; k < f; ++k) std::memcpy(first + size_t(k) * size_t(target.pitch), first, run);
  }
}

void FramePainter::PaintSharp(const uint8_t* frame, const PixelTarget& target, int y1, int y2, int x1, int x2) {
  const int bytes = target.bytes_per_pixel;
  const auto [left, right] = Span(placement_.w, kScreenWidth, x1, x2);
  const auto [upper, lower] = Span(placement_.h, kScreenHeight, y1, y2);
  const size_t run = size_t(right - left) * size_t(bytes);
  const Palette& p = shown_palette_;
  for (int j = upper; j < lower; ++j) {
    const Tap ty = rows_[size_t(j)];
    uint8_t* out = target.pixels + size_t(placement_.y + j) * size_t(target.pitch) +
                   size_t(placement_.x + left) * size_t(bytes);
    // A row that shows one picture row as the row above it did is a copy.
    if (j > upper && ty.next_share == 0 && rows_[size_t(j - 1)].next_share == 0 &&
        rows_[size_t(j - 1)].first == ty.first) {
      std::memcpy(out, out - target.pitch, run);
      continue;
    }
    const uint8_t* row0 = frame + size_t(ty.first) * kScreenWidth;
    const uint8_t* row1 = ty.next_share ? row0 + kScreenWidth : row0;
    const int wy = ty.next_share;
    for (int i = left; i < right; ++i, out += bytes) {
      const Tap tx = columns_[size_t(i)];
      const int wx = tx.next_share;
      const int a = tx.first, b = wx ? a + 1 : a;
      const int c00 = row0[a] & 15, c01 = row0[b] & 15, c10 = row1[a] & 15, c11 = row1[b] & 15;
      uint32_t v;
      if (c00 == c01 && c00 == c10 && c00 == c11) {
        v = mapped_[size_t(c00)];
      } else {
        // Each picture pixel weighs by the share of the window pixel it
        // covers.
        const int w00 = (kShareOne - wx) * (kShareOne - wy), w01 = wx * (kShareOne - wy),
                  w10 = (kShareOne - wx) * wy, w11 = wx * wy;
        auto mix = [&](uint8_t Rgb8::*channel) {
          return (p[size_t(c00)].*channel * w00 + p[size_t(c01)].*channel * w01 + p[size_t(c10)].*channel * w10 +
                  p[size_t(c11)].*channel * w11 + kShareOne * kShareOne / 2) /
                 (kShareOne * kShareOne);
        };
        v = Pack(mix(&Rgb8::r), mix(&Rgb8::g), mix(&Rgb8::b));
      }
      if (bytes == 4)
        std::memcpy(out, &v, 4);
      else
        StorePixel(out, v, bytes);
    }
  }
}

}  // namespace platform::sdl
