/*
 * Draws the icons into a sheet of colour numbers and writes it twice as PNG, at real size and
 * tripled. Build lays out the cells once; ToRgb then looks the colour numbers up in the palette
 * and does the enlarging, so both pictures show the same sheet. Drawing goes through Sheet::Set,
 * which drops pixels beyond the edges. A failed write ends in a DataError.
 */
#include "data/tool/contact_sheet.h"

#include <array>
#include <cmath>
#include <filesystem>

#include "data/tool/source_text.h"
#include "platform/png_file.h"

namespace data_tool {
namespace {

constexpr int kCellWidth = 66, kCellHeight = 54, kPerRow = 10, kMargin = 4;
constexpr int kBackground = 7, kLabel = 0, kOutline = 8;

// 3 x 5 digits for the labels; the program's font is not needed for this.
constexpr std::array<const char*, 10> kDigits = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001010010", "111101111101111", "111101111001111"};

struct Sheet {
  int width, height;
  std::vector<uint8_t> colour;
  void Set(int x, int y, int c) {
    if (x >= 0 && y >= 0 && x < width && y < height) colour[size_t(y * width + x)] = uint8_t(c);
  }
};

void Label(Sheet& s, int x, int y, int n) {
  const std::string text = std::to_string(n);
  // Digits are 3 pixels wide and start 4 apart, which leaves a gap of one. Position p runs row by
  // row: p = 7 is column 1, row 2, the middle. n must not be negative, as a minus sign has no
  // pattern.
  for (size_t k = 0; k < text.size(); ++k)
    for (int p = 0; p < 15; ++p)
      if (kDigits[size_t(text[k] - '0')][p] == '1') s.Set(x + 4 * int(k) + p % 3, y + p / 3, kLabel);
}

Sheet Build(const IconSet& icons) {
  // Rounds up so that a partly filled last row still gets its place; 100 icons at 10 per row give
  // 10 rows.
  const int rows = (kIconCount + kPerRow - 1) / kPerRow;
  Sheet s{kPerRow * kCellWidth + kMargin, rows * kCellHeight + kMargin, {}};
  s.colour.assign(size_t(s.width * s.height), kBackground);
  for (int n = 0; n < kIconCount; ++n) {
    // Icon 37 lies in column 7, row 3, so its cell starts at x = 4 + 7 * 66 = 466 and y = 4 + 3 *
    // 54 = 166.
    const int x0 = kMargin + (n % kPerRow) * kCellWidth, y0 = kMargin + (n / kPerRow) * kCellHeight;
    Label(s, x0, y0, n);
    if (!icons.own_picture[size_t(n)]) s.Set(x0 + 13, y0 + 2, kLabel);  // marks the neutral default
    const ui::IconRecord& icon = icons.icon[size_t(n)];
    const int x = x0 + 1, y = y0 + 8, w = icon.DrawWidth(), h = icon.DrawHeight();
    // Running from -1 to w closes the corners and keeps the frame outside the picture, whose
    // pixels are 0 to w - 1.
    for (int i = -1; i <= w; ++i) s.Set(x + i, y - 1, kOutline), s.Set(x + i, y + h, kOutline);
    for (int j = -1; j <= h; ++j) s.Set(x - 1, y + j, kOutline), s.Set(x + w, y + j, kOutline);
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j) s.Set(x + i, y + j, icon.colour[size_t(i)][size_t(j)] & 15);
  }
  return s;
}

platform::RgbImage ToRgb(const Sheet& s, const files::UserPalette& p, int scale) {
  platform::RgbImage image{s.width * scale, s.height * scale, {}};
  image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
  // Stretches palette levels 0..63 to 0..255: 21 becomes 85 and 63 becomes 255.
  const auto level = [](int v) { return uint8_t(std::nearbyint(v * 255.0 / 63.0)); };
  size_t at = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Integer division repeats each sheet pixel: at scale 3, x = 6, 7 and 8 all read column 2.
      const size_t c = s.colour[size_t((y / scale) * s.width + x / scale)];
      image.rgb[at++] = level(p.red[c]);
      image.rgb[at++] = level(p.green[c]);
      image.rgb[at++] = level(p.blue[c]);
    }
  return image;
}

void Write(const std::string& path, const platform::RgbImage& image) {
  std::string error;
  if (!platform::WritePng(path, image, error)) throw DataError(path + ": " + error);
}

}  // namespace

void WriteContactSheets(const std::string& path, const IconSet& icons, const files::UserPalette& palette) {
  const Sheet sheet = Build(icons);
  Write(path, ToRgb(sheet, palette, 1));
  std::filesystem::path scaled(path);
  scaled.replace_filename(scaled.stem().string() + "-3x" + scaled.extension().string());
  Write(scaled.string(), ToRgb(sheet, palette, 3));
}

}  // namespace data_tool
