/*
 * Reads pixel-art sources into one set of numbered icons. ReadIcons takes a header, then exactly
 * as many rows as the header promises, and uses ParseHeader again to notice where the next icon
 * begins. The set is shared by all sources, so a number defined twice is found even across files.
 * Numbers without a picture get the default icon at the end.
 */
#include "data/tool/icon_art.h"

#include <optional>

namespace data_tool {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Header {
  std::optional<int> number;  // none: the default picture
  int width = 0, height = 0;
};

// Answers nullopt for a line whose first word is not "icon", which the caller takes for a pixel
// row; a header with a bad number or size fails instead. The two cannot be confused, as "i" is no
// hexadecimal digit. Words after the size are ignored.
std::optional<Header> ParseHeader(const SourceFile& file, const SourceLine& line) {
  const std::vector<std::string> words = SplitWords(file, line);
  if (words.empty() || words[0] != "icon") return std::nullopt;
  if (words.size() < 3) file.Fail(line, "expected \"icon NUMBER WIDTHxHEIGHT\"");
  Header h;
  if (words[1] != "default") h.number = ParseNumber(file, line, words[1], 0, kIconCount - 1);
  // "32x20" splits at index 2 into the width 32 and the height 20.
  const size_t x = words[2].find('x');
  if (x == std::string::npos) file.Fail(line, "size \"" + words[2] + "\" is not WIDTHxHEIGHT");
  h.width = ParseNumber(file, line, words[2].substr(0, x), 1, ui::kIconColumns);
  h.height = ParseNumber(file, line, words[2].substr(x + 1), 1, ui::kIconRows);
  return h;
}

}  // namespace

IconSet ReadIcons(const std::vector<SourceFile>& sources) {
  IconSet set;
  std::optional<ui::IconRecord> neutral;
  for (const SourceFile& file : sources) {
    size_t i = 0;
    while (i < file.lines.size()) {
      const SourceLine& head = file.lines[i];
      const std::optional<Header> h = ParseHeader(file, head);
      if (!h) file.Fail(head, "pixel row outside an icon (expected \"icon NUMBER WIDTHxHEIGHT\")");
      ui::IconRecord icon;
      icon.width = int16_t(h->width);
      icon.height = int16_t(h->height);
      ++i;
      for (int row = 0; row < h->height; ++row, ++i) {
        // The end of the source or the next header means too few rows. The length test must come
        // first, as it guards the access to lines[i]; the header is blamed because its size is
        // what does not match.
        if (i >= file.lines.size() || ParseHeader(file, file.lines[i]))
          file.Fail(head, "has " + std::to_string(row) + " rows, its size says " + std::to_string(h->height));
        const SourceLine& line = file.lines[i];
        if (int(line.text.size()) != h->width)
          file.Fail(line, "row of " + std::to_string(line.text.size()) + " pixels, the icon is " +
                              std::to_string(h->width) + " wide");
        for (int col = 0; col < h->width; ++col) {
          const int colour = HexDigit(line.text[size_t(col)]);
          if (colour < 0) file.Fail(line, std::string("\"") + line.text[size_t(col)] + "\" is not a colour digit 0-F");
          // Column first, then row, although the source is read row by row.
          icon.colour[size_t(col)][size_t(row)] = int16_t(colour);
        }
      }
      if (i < file.lines.size() && !ParseHeader(file, file.lines[i]))
        file.Fail(file.lines[i], "one row more than the icon's size says");
      if (!h->number) {
        if (neutral) file.Fail(head, "a second default icon");
        neutral = icon;
      } else {
        const int n = *h->number;
        if (set.own_picture[size_t(n)]) file.Fail(head, "icon " + std::to_string(n) + " is defined twice");
        set.own_picture[size_t(n)] = true;
        set.icon[size_t(n)] = icon;
      }
    }
  }
  // Runs after the last source, so the default icon may stand in any of them, and it is not needed
  // when every number has its own picture.
  for (int n = 0; n < kIconCount; ++n) {
    if (set.own_picture[size_t(n)]) continue;
    if (!neutral) throw DataError("icon " + std::to_string(n) + " has no picture and there is no default icon");
    set.icon[size_t(n)] = *neutral;
  }
  return set;
}

}  // namespace data_tool
