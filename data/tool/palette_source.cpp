/*
 * Reads a palette source into 16 colours of red, green and blue levels, marking each index as it
 * arrives so that the result is complete whatever the order of the lines.
 */
#include "data/tool/palette_source.h"

#include <array>

namespace data_tool {

PaletteFile ReadPaletteFile(const SourceFile& source) {
  PaletteFile out;
  std::array<bool, 16> seen{};
  for (const SourceLine& line : source.lines) {
    const std::vector<std::string> w = SplitWords(source, line);
    if (w[0] == "file" && w.size() == 2) {
      out.file_name = w[1];
    } else if (w[0] == "colour" && w.size() >= 5) {
      // Words after the blue level are ignored, which is how the optional name is allowed.
      const int i = ParseNumber(source, line, w[1], 0, 15);
      if (seen[size_t(i)]) source.Fail(line, "colour " + w[1] + " is given twice");
      seen[size_t(i)] = true;
      out.palette.red[size_t(i)] = uint8_t(ParseNumber(source, line, w[2], 0, 63));
      out.palette.green[size_t(i)] = uint8_t(ParseNumber(source, line, w[3], 0, 63));
      out.palette.blue[size_t(i)] = uint8_t(ParseNumber(source, line, w[4], 0, 63));
    } else {
      source.Fail(line, "expected \"file NAME.PAL\" or \"colour I R G B [name]\"");
    }
  }
  if (out.file_name.empty()) source.Fail("no \"file NAME.PAL\" line");
  // Together with the duplicate check above, this ensures that each of the 16 colours was set
  // exactly once.
  for (int i = 0; i < 16; ++i)
    if (!seen[size_t(i)]) source.Fail("colour " + std::to_string(i) + " is missing");
  return out;
}

}  // namespace data_tool
