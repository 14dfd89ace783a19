/*
 * Reads the one thing a list source holds, its base name, and refuses a second list line, any
 * other line and a source without a name.
 */
#include "data/tool/list_source.h"

namespace data_tool {

ListFile ReadListFile(const SourceFile& source) {
  ListFile out;
  for (const SourceLine& line : source.lines) {
    const std::vector<std::string> w = SplitWords(source, line);
    if (w[0] != "list" || w.size() != 2) source.Fail(line, "expected \"list NAME\"");
    if (!out.base_name.empty()) source.Fail(line, "one list per source");
    out.base_name = w[1];
  }
  if (out.base_name.empty()) source.Fail("no \"list NAME\" line");
  return out;
}

}  // namespace data_tool
