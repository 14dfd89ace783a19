#pragma once
// Reading the video recorder's dot-matrix display back from a shot: the
// characters whose lit dots (colour 10) match a glyph of the display font.

#include <string>

#include "platform/png_file.h"
#include "screens/video/lcd_font.h"
#include "support/shots.h"

namespace test {

// The display's fields, with the recorder where it opened.
inline constexpr int kLcdTextX = 162, kLcdTextY = 246, kLcdEntryX = 297, kLcdCountX = 322, kLcdNumberY = 223;

// Up to chars characters from (x, y): a blank place reads as " ", a pattern
// of lit dots that is no glyph as "?". Trailing blanks are dropped.
inline std::string ReadLcd(const platform::RgbImage& shot, int x, int y, int chars) {
  static const std::string kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:";
  std::string text;
  for (int i = 0; i < chars; ++i) {
    screens::LcdGlyph seen{};
    bool any = false;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 4; ++c)
        if (ShotColour(shot, x + screens::kLcdCharPitch * i + 2 * c, y + 2 * r) == screens::kLcdDotColour) {
          seen[size_t(r / 2)] |= uint8_t(1u << ((r % 2 == 0 ? 4 : 0) + 3 - c));
          any = true;
        }
    char found = any ? '?' : ' ';
    for (char ch : kCharacters)
      if (any && screens::LcdGlyphOf(ch) == seen) found = ch;
    text += found;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

inline std::string LcdTextField(const platform::RgbImage& shot) { return ReadLcd(shot, kLcdTextX, kLcdTextY, 18); }
inline std::string LcdEntry(const platform::RgbImage& shot) { return ReadLcd(shot, kLcdEntryX, kLcdNumberY, 2); }
inline std::string LcdCount(const platform::RgbImage& shot) { return ReadLcd(shot, kLcdCountX, kLcdNumberY, 2); }

}  // namespace test
