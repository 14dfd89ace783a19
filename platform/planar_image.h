#pragma once
// Screen rectangles as images in the four-plane layout of the old display:
// a header of two int16 (width - 1, height - 1), then per row four planes of
// B = (width + 7) / 8 bytes, plane 0 first, most significant bit leftmost.

#include <cstdint>
#include <span>

namespace platform {

inline constexpr uint32_t kMaxImageBytes = 65520;

// 4 * ((x2 - x1 + 8) / 8) * (y2 - y1 + 1) + 6, or 0 when over 65520 bytes.
uint16_t ImageSize(int x1, int y1, int x2, int y2);

// Bytes actually used by an image of the given rectangle (header + rows).
uint32_t ImageDataBytes(int x1, int y1, int x2, int y2);

// Grabs (x1, y1)-(x2, y2) into image (at least ImageDataBytes long).
void GetImage(int x1, int y1, int x2, int y2, std::span<uint8_t> image);

enum class PutMode : uint8_t { Copy = 0, Xor = 1 };
// Draws image with its top-left pixel at (x, y); pixels off the screen are
// skipped, bits beyond the image's width are never touched.
void PutImage(int x, int y, std::span<const uint8_t> image, PutMode mode);

}  // namespace platform
