#include "data/tool/menu_source.h"

namespace data_tool {

MenuFile ReadMenuFile(const SourceFile& source) {
  MenuFile out;
  bool have_window = false;
  ui::MenuDefinition& def = out.definition;
  for (const SourceLine& line : source.lines) {
    const std::vector<std::string> w = SplitWords(source, line);
    const auto expect = [&](size_t n, const char* form) {
      if (w.size() != n) source.Fail(line, std::string("expected ") + form);
    };
    if (w[0] == "file") {
      expect(2, "\"file NAME.PDM\"");
      out.file_name = w[1];
    } else if (w[0] == "window") {
      expect(5, "\"window X1 Y1 X2 Y2\"");
      out.client = {ParseNumber(source, line, w[1], 0, 639), ParseNumber(source, line, w[2], 0, 479),
                    ParseNumber(source, line, w[3], 0, 639), ParseNumber(source, line, w[4], 0, 479)};
      have_window = true;
    } else if (w[0] == "menu") {
      expect(7, "\"menu M at X width W \\\"Title\\\"\"");
      if (w[2] != "at" || w[4] != "width") source.Fail(line, "expected \"menu M at X width W \\\"Title\\\"\"");
      const int m = ParseNumber(source, line, w[1], 1, ui::kMaxMenus);
      if (m != def.MenuCount + 1) source.Fail(line, "menus are numbered 1, 2, ... in order; expected " +
                                                        std::to_string(def.MenuCount + 1));
      def.MenuCount = int16_t(m);
      def.MenuX[size_t(m - 1)] = int16_t(ParseNumber(source, line, w[3], 0, 255));
      def.MenuWidth[size_t(m - 1)] = uint8_t(ParseNumber(source, line, w[5], 1, 70));
      def.MenuText[size_t(m - 1)][0] = ToCp437(source, line, w[6]);
    } else if (w[0] == "entry") {
      expect(3, "\"entry E \\\"Text\\\"\"");
      if (def.MenuCount == 0) source.Fail(line, "entry before the first menu");
      const size_t m = size_t(def.MenuCount - 1);
      const int row = def.EntryCount[m] + 1;
      if (row > ui::kMaxEntries) source.Fail(line, "a drop-down holds at most 9 entries");
      const int e = ParseNumber(source, line, w[1], 2, ui::kMaxEntries + 1);
      if (e != row + 1)
        source.Fail(line, "row " + std::to_string(row) + " gives entry " + std::to_string(row + 1) + ", not " + w[1]);
      def.EntryCount[m] = int16_t(row);
      def.MenuText[m][size_t(row)] = ToCp437(source, line, w[2]);
    } else {
      source.Fail(line, "unknown line \"" + w[0] + "\" (file, window, menu or entry)");
    }
  }
  if (out.file_name.empty()) source.Fail("no \"file NAME.PDM\" line");
  if (!have_window) source.Fail("no \"window X1 Y1 X2 Y2\" line");
  const std::vector<std::string> problems = LayoutProblems(def, out.client);
  if (!problems.empty()) {
    std::string text = out.file_name + " does not fit its window:";
    for (const std::string& p : problems) text += "\n  " + p;
    source.Fail(text);
  }
  return out;
}

}  // namespace data_tool
