#pragma once
// The 8 x 8 bitmap font: one glyph for each code page 437 code, taken from a
// Linux console font (PSF1 with a Unicode table) by looking up the Unicode
// character of every code.

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// Row 0 first; in each row the most significant bit is the leftmost pixel.
using Glyph8x8 = std::array<uint8_t, 8>;

struct Font8x8 {
  std::array<Glyph8x8, 256> glyphs{};
};

inline constexpr const char* kConsoleFontPath = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";

// Reads a PSF1 font, gzip-compressed or plain. False with a short reason in
// error when the file is missing or not an 8 x 8 PSF1 font with a Unicode
// table.
bool ReadFont8x8(const std::string& path, Font8x8& font, std::string& error);

}  // namespace platform
