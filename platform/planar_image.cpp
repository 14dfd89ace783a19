#include "platform/planar_image.h"

#include <algorithm>
#include <vector>

#include "platform/surface.h"

namespace platform {
namespace {

struct Shape {
  int64_t plane_bytes = 0;  // B
  int64_t rows = 0;
};

Shape ShapeOf(int x1, int y1, int x2, int y2) {
  // An inverted rectangle has no rows rather than a negative size.
  const int64_t b = (int64_t{x2} - x1 + 8) / 8, h = int64_t{y2} - y1 + 1;
  return Shape{std::max<int64_t>(b, 0), std::max<int64_t>(h, 0)};
}

void PutInt16(std::span<uint8_t> out, size_t at, int64_t value) {
  const auto v = static_cast<uint16_t>(value);
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

int GetInt16(std::span<const uint8_t> in, size_t at) {
  return static_cast<int16_t>(static_cast<uint16_t>(in[at] | (in[at + 1] << 8)));
}

}  // namespace

uint16_t ImageSize(int x1, int y1, int x2, int y2) {
  const Shape s = ShapeOf(x1, y1, x2, y2);
  if (s.plane_bytes > kMaxImageBytes || s.rows > kMaxImageBytes) return 0;
  const int64_t bytes = 4 * s.plane_bytes * s.rows + 6;
  return bytes > kMaxImageBytes ? 0 : static_cast<uint16_t>(bytes);
}

uint32_t ImageDataBytes(int x1, int y1, int x2, int y2) {
  const Shape s = ShapeOf(x1, y1, x2, y2);
  const double bytes = 4.0 * static_cast<double>(s.plane_bytes) * static_cast<double>(s.rows) + 4;
  return bytes >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

void GetImage(int x1, int y1, int x2, int y2, std::span<uint8_t> image) {
  if (image.size() < 4) return;
  PutInt16(image, 0, int64_t{x2} - x1);
  PutInt16(image, 2, int64_t{y2} - y1);
  const Shape s = ShapeOf(x1, y1, x2, y2);
  if (s.plane_bytes == 0) return;
  const int64_t row_bytes = 4 * s.plane_bytes;
  // Only the rows that fit the buffer are taken.
  const int64_t rows = std::min<int64_t>(s.rows, static_cast<int64_t>(image.size() - 4) / row_bytes);
  if (rows <= 0) return;
  const Surface& screen = Screen();
  std::vector<uint8_t> colours(static_cast<size_t>(8 * s.plane_bytes));
  size_t at = 4;
  for (int64_t r = 0; r < rows; ++r) {
    const int64_t y = int64_t{y1} + r;
    for (size_t i = 0; i < colours.size(); ++i) {
      const int64_t x = int64_t{x1} + static_cast<int64_t>(i);
      const bool inside = x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
      colours[i] = inside ? screen.Pixel(static_cast<int>(x), static_cast<int>(y)) : 0;
    }
    for (int plane = 0; plane < 4; ++plane)
      for (int64_t t = 0; t < s.plane_bytes; ++t) {
        uint8_t byte = 0;
        for (int k = 0; k < 8; ++k)
          if ((colours[static_cast<size_t>(8 * t + k)] >> plane) & 1) byte |= static_cast<uint8_t>(0x80 >> k);
        image[at++] = byte;
      }
  }
}

void PutImage(int x, int y, std::span<const uint8_t> image, PutMode mode) {
  Surface& screen = Screen();
  screen.MarkDirty();
  if (image.size() < 4) return;
  const int64_t width = int64_t{GetInt16(image, 0)} + 1, height = int64_t{GetInt16(image, 2)} + 1;
  if (width <= 0 || height <= 0) return;
  const int64_t plane_bytes = (width + 7) / 8, row_bytes = 4 * plane_bytes;
  // A header that promises more rows than the bytes hold is not trusted.
  const int64_t rows = std::min<int64_t>(height, static_cast<int64_t>(image.size() - 4) / row_bytes);
  for (int64_t r = 0; r < rows; ++r) {
    const int64_t sy = int64_t{y} + r;
    if (sy < 0 || sy >= kScreenHeight) continue;
    const uint8_t* row = image.data() + 4 + r * row_bytes;
    for (int64_t px = 0; px < width; ++px) {
      const int64_t sx = int64_t{x} + px;
      if (sx < 0 || sx >= kScreenWidth) continue;
      const int64_t t = px / 8;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (px % 8));
      uint8_t colour = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (row[plane * plane_bytes + t] & bit) colour |= static_cast<uint8_t>(1 << plane);
      const int cx = static_cast<int>(sx), cy = static_cast<int>(sy);
      screen.SetPixel(cx, cy, mode == PutMode::Xor ? static_cast<uint8_t>(screen.Pixel(cx, cy) ^ colour) : colour);
    }
  }
}

}  // namespace platform
