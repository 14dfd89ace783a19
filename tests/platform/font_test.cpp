/*
 * Exercises font loading and text drawing by rendering glyphs onto the shared screen surface and
 * reading their pixels back. The fixture loads the fonts, enters graphics mode and picks colour 15
 * before its tests, and a helper turns one character cell into 64 colour values that can be
 * compared whole. The environment variables that choose the font files belong to the process, so
 * the fixture clears them before and after. A separate test feeds damaged files straight to the
 * two readers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/font_8x8.h"
#include "platform/graphics.h"
#include "platform/stroked_font.h"
#include "platform/surface.h"

namespace {

using namespace platform;

// Goes row by row from the top left, so the pixel in column c of row r lands at index r * 8 + c.
// The tests below cut rows out of the result by that order.
std::vector<uint8_t> Cell(int x, int y) {
  std::vector<uint8_t> cell;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) cell.push_back(Screen().Pixel(x + c, y + r));
  return cell;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A font chosen in the caller's environment would change which glyphs are tested, so both
    // settings go before LoadFonts runs.
    unsetenv("ORVALUX_CONSOLE_FONT");
    unsetenv("ORVALUX_STROKED_FONT");
    std::string message;
    ASSERT_TRUE(LoadFonts(message)) << message;
    ResetGraphics();
    EnterGraphics();
    SetDrawColour(15);
  }
  void TearDown() override {
    unsetenv("ORVALUX_CONSOLE_FONT");
    unsetenv("ORVALUX_STROKED_FONT");
  }
  // Clearing first leaves nothing in the cell but this glyph: 15 where it is set, 0 elsewhere. It
  // also wipes whatever the previous call drew.
  std::vector<uint8_t> Glyph(unsigned char code) {
    ClearScreen();
    DrawText(8, 8, std::string(1, static_cast<char>(code)));
    return Cell(8, 8);
  }
};

TEST_F(FontTest, BlockCharactersAndArrowComeOutRight) {
  const std::vector<uint8_t> full(64, 15);
  EXPECT_EQ(Glyph(219), full) << "the full block fills its cell";
  // Looks at the cell to the right of the block just drawn, so it has to come before the next call
  // of Glyph, which clears the screen.
  EXPECT_EQ(Cell(16, 8), std::vector<uint8_t>(64, 0)) << "and nothing beyond it";
  std::vector<uint8_t> lower(64, 0);
  // Index 32 is the start of row 4, so this sets the lower four rows.
  std::fill(lower.begin() + 32, lower.end(), 15);
  EXPECT_EQ(Glyph(220), lower);
  const std::vector<uint8_t> arrow = Glyph(23);
  EXPECT_EQ(arrow[3], 15) << "up-down arrow with base: the tip on top";
  // Index 56 is the start of row 7, the last one, which must be set across its whole width.
  EXPECT_EQ(std::vector<uint8_t>(arrow.begin() + 56, arrow.end()), std::vector<uint8_t>(8, 15)) << "and its base";
  EXPECT_NE(Glyph(16), Glyph(26)) << "the pointers are not the arrows";
  EXPECT_NE(Glyph(17), Glyph(27));
}

TEST_F(FontTest, GermanLettersHaveTheirOwnGlyphs) {
  // With the blank as the first entry, a letter that draws nothing fails as a duplicate too.
  std::vector<std::vector<uint8_t>> seen{Glyph(' ')};
  for (int code : {132, 148, 129, 142, 153, 154, 225, int('a'), int('o'), int('u'), int('A'), int('O'), int('U')}) {
    std::vector<uint8_t> glyph = Glyph(static_cast<unsigned char>(code));
    EXPECT_EQ(std::find(seen.begin(), seen.end(), glyph), seen.end()) << "code " << code;
    seen.push_back(std::move(glyph));
  }
}

TEST_F(FontTest, EveryCodeButTheBlanksHasAGlyph) {
  const std::vector<uint8_t> blank(64, 0);
  for (int code = 0; code < 256; ++code) {
    const bool is_blank = code == 0 || code == ' ' || code == 255;
    EXPECT_EQ(Glyph(static_cast<unsigned char>(code)) == blank, is_blank) << "code " << code;
  }
}

TEST_F(FontTest, MagnifiedBitmapTextScalesEachPixel) {
  SetTextStyle(kDefaultFont, 2);
  EXPECT_EQ(TextWidth("ab"), 32);
  DrawText(0, 0, "\xDB");
  // At size 2 the full block covers 16 by 16 pixels, so 15 is its last column and row and 16 the
  // first column outside.
  EXPECT_EQ(Screen().Pixel(15, 15), 15);
  EXPECT_EQ(Screen().Pixel(16, 0), 0);
}

TEST_F(FontTest, TheTitleFitsTheInfoPanelAtSizeFive) {
  SetTextStyle(kGothicFont, 5);
  const int width = TextWidth("Orvalux"), height = TextHeight();
  EXPECT_LE(width, 416);
  EXPECT_GE(width, 300) << "a large display face";
  EXPECT_LE(height, 70);
  SetTextAlignment(HAlign::Centre, VAlign::Top);
  // The panel spans x 110 to 526 and y 110 to 180: 318 is its middle column, and half of the
  // unused height goes above the text.
  DrawText(318, 110 + (70 - height) / 2, "Orvalux");
  int inside = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (Screen().Pixel(x, y) == 0) continue;
      ASSERT_TRUE(x >= 110 && x <= 526 && y >= 110 && y <= 180) << x << "," << y;
      ++inside;
    }
  EXPECT_GT(inside, 1000);
}

TEST_F(FontTest, AMissingFontNamesItsPackage) {
  struct Case {
    const char* variable;
    const char* package;
  };
  for (const Case& c : {Case{"ORVALUX_CONSOLE_FONT", "console-setup-linux"}, Case{"ORVALUX_STROKED_FONT", "hershey-fonts-data"}}) {
    setenv(c.variable, "/nonexistent/orvalux-font", 1);
    std::string message;
    EXPECT_FALSE(LoadFonts(message)) << c.variable;
    EXPECT_NE(message.find(c.package), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    unsetenv(c.variable);
  }
  std::string message;
  EXPECT_TRUE(LoadFonts(message)) << message;
  // Text drawn meanwhile keeps the fonts that were loaded.
  DrawText(0, 0, "\xDB");
  EXPECT_EQ(Screen().Pixel(7, 7), 15);
}

TEST(FontFileTest, DamagedFontFilesAreRefused) {
  // The process id keeps runs that go on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("orvalux_font_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  // The lengths are given because the second header contains a zero byte, at which a string made
  // from the bare literal would end.
  std::string psf_header("\x36\x04\x02\x08", 4);
  std::string no_table("\x36\x04\x00\x08", 4);
  std::string tall("\x36\x04\x02\x10", 4);
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"empty", ""},
           {"not_psf", "hello, world"},
           {"no_glyphs", psf_header},
           {"no_table", no_table + std::string(256 * 8, '\0')},
           {"tall", tall + std::string(256 * 16, '\0')},
           {"table_cut", psf_header + std::string(256 * 8, '\0') + "\x41"}}) {
    Font8x8 font;
    std::string error;
    EXPECT_FALSE(ReadFont8x8(write(name, bytes), font, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"few_glyphs", "12345  1JZ\n12345  1JZ\n"},
           {"short_line", "12345\n"},
           {"bad_count", "12345abcJZ\n"},
           {"cut_glyph", "12345  9JZRRSS\n"}}) {
    // The glyph that is cut counts 9 coordinate pairs but brings only three: JZ, RR and SS.
    StrokedFont font;
    std::string error;
    EXPECT_FALSE(ReadStrokedFont(write(name, bytes), font, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
