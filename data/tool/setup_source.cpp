/*
 * Reads the set-up source into a record, taking its lines in any order and filling the lamp slots
 * in the order the lamps appear. The checks after the loop refuse a source without a file name,
 * palette setting or lamp.
 */
#include "data/tool/setup_source.h"

namespace data_tool {

SetupFile ReadSetupFile(const SourceFile& source) {
  SetupFile out;
  // Tells "palette off" apart from a palette line that never came.
  bool have_palette = false;
  files::SetupRecord& r = out.record;
  for (const SourceLine& line : source.lines) {
    const std::vector<std::string> w = SplitWords(source, line);
    if (w[0] == "file" && w.size() == 2) {
      out.file_name = w[1];
    } else if (w[0] == "palette" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
      r.PaletteOn = w[1] == "on" ? 1 : 0;
      have_palette = true;
    } else if (w[0] == "lamp" && w.size() == 4) {
      // LampCount is also the next free slot, so a ninth lamp must be refused before it serves as
      // an index.
      if (r.LampCount == 8) source.Fail(line, "at most 8 lamps");
      if (w[1].size() != 1 || w[1][0] < 'A' || w[1][0] > 'Z') source.Fail(line, "a lamp letter is one of A..Z");
      const size_t i = r.LampCount++;
      r.LampLetter[i] = uint8_t(w[1][0]);
      r.LampColour[i] = uint8_t(ParseNumber(source, line, w[2], 2, 15));
      r.LampChannel[i] = uint8_t(ParseNumber(source, line, w[3], 0, 7));
    } else {
      source.Fail(line, "expected \"file NAME\", \"palette on|off\" or \"lamp L COLOUR CHANNEL\"");
    }
  }
  if (out.file_name.empty()) source.Fail("no \"file NAME\" line");
  if (!have_palette) source.Fail("no \"palette on|off\" line");
  if (r.LampCount == 0) source.Fail("no lamp");
  return out;
}

}  // namespace data_tool
