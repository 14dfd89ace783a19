#pragma once
// The recorder display's dot-matrix font: glyphs 4 dots wide and 8 high,
// dots 2 pixels apart, for 0-9, A-Z and ":". Every other character leaves
// its place blank.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace screens {

inline constexpr int kLcdDotColour = 10;
inline constexpr int kLcdDotPitch = 2;
inline constexpr int kLcdCharPitch = 10;  // from one character to the next

// Four bytes of two rows each: the high nibble is the upper row, bit 3 of a
// nibble the leftmost dot.
using LcdGlyph = std::array<uint8_t, 4>;

// The glyph of a character, upper-cased first; none for a character the
// font lacks.
std::optional<LcdGlyph> LcdGlyphOf(char c);

// Whether dot (c, r), c = 0..3 from the left and r = 0..7 from the top, is lit.
bool LcdDotLit(const LcdGlyph& glyph, int c, int r);

// Character i at (x + 10i, y), its dot (c, r) at (x + 2c, y + 2r) in colour
// 10; only lit dots are drawn, and the pointer is hidden meanwhile.
void DrawLcdText(int x, int y, std::string_view text);

}  // namespace screens
