#pragma once
// The stroked decorative font: a Hershey font (.jhf) of the printable ASCII
// characters, drawn as lines with a magnification.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StrokePoint {
  int8_t x = 0, y = 0;  // font units, origin at the glyph's centre, y downwards
};

struct StrokedGlyph {
  int left = 0, right = 0;                       // advance = right - left
  std::vector<std::vector<StrokePoint>> strokes;  // each a polyline
};

struct StrokedFont {
  std::array<StrokedGlyph, 95> glyphs;  // ' ' .. '~'
};

inline constexpr const char* kStrokedFontPath = "/usr/share/hershey-fonts/gothiceng.jhf";

// Font units from the top of a capital to the baseline; text is placed by
// the top of its capitals.
inline constexpr int kStrokedCapTop = -12;
inline constexpr int kStrokedBaseline = 9;

bool ReadStrokedFont(const std::string& path, StrokedFont& font, std::string& error);

// Pixels per font unit at a magnification (size 5 puts "Orvalux" in a
// 416 x 70 box).
double StrokeScale(int size);
int StrokedTextWidth(const StrokedFont& font, std::string_view text_cp437, int size);
int StrokedTextHeight(int size);
// Draws with top-left corner (x, y) through the graphics service's lines.
void DrawStrokedText(const StrokedFont& font, int x, int y, std::string_view text_cp437, int size);

}  // namespace platform
