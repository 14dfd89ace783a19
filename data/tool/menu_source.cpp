/*
 * Parses a menu source line by line into a menu definition plus a list of named entries, and
 * refuses it with a DataError at the first bad line. Menu lines advance MenuCount, and each entry
 * line belongs to the menu opened last, so the order of lines matters. Screen texts go into the
 * definition in code page 437, while the named entries keep the UTF-8 spelling. Once every line is
 * read, LayoutProblems judges the finished definition.
 */
#include "data/tool/menu_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace data_tool {
namespace {

// A name the screens can write as a constant: a capital letter, then
// letters and digits.
bool IsEntryName(const std::string& word) {
  // The cast matters: a byte above 127 may be a negative char, which isupper and isalnum must not
  // be given.
  if (word.empty() || !std::isupper(static_cast<unsigned char>(word[0]))) return false;
  return std::all_of(word.begin(), word.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The menu's names live in a namespace named after the source.
std::string NamespaceOf(const SourceFile& source) {
  std::string name = std::filesystem::path(source.path).stem().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
  // "Edit2.txt" gives "edit2" and passes; "2edit.txt" and "main-menu.txt" fail because a namespace
  // could not carry those names.
  const bool usable = !name.empty() && std::islower(static_cast<unsigned char>(name[0])) &&
                      std::all_of(name.begin(), name.end(), [](char c) {
                        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
                      });
  if (!usable) source.Fail("the file name must be a letter, then letters and digits: it names the menu's namespace");
  return name;
}

}  // namespace

MenuFile ReadMenuFile(const SourceFile& source) {
  MenuFile out;
  out.source_name = std::filesystem::path(source.path).filename().string();
  out.name_space = NamespaceOf(source);
  // An absent window line would otherwise look like a rectangle of zeros.
  bool have_window = false;
  ui::MenuDefinition& def = out.definition;
  std::array<std::string, ui::kMaxMenus> titles;
  for (const SourceLine& line : source.lines) {
    // ReadSource drops blank lines, so there is at least one word and w[0] exists.
    const std::vector<std::string> w = SplitWords(source, line);
    // The count includes the keyword, and a quoted text is one word. Checking it first makes the
    // indexes below valid.
    const auto expect = [&](size_t n, const char* form) {
      if (w.size() != n) source.Fail(line, std::string("expected ") + form);
    };
    if (w[0] == "file") {
      expect(2, "\"file NAME.PDM\"");
      out.file_name = w[1];
    } else if (w[0] == "window") {
      expect(5, "\"window X1 Y1 X2 Y2\"");
      // Braces evaluate from left to right, so the first bad coordinate is the one reported.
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
      // The definition holds only the converted title, so the UTF-8 form is kept here for the
      // entries that follow.
      titles[size_t(m - 1)] = w[6];
    } else if (w[0] == "entry") {
      expect(4, "\"entry E NAME \\\"Text\\\"\"");
      if (def.MenuCount == 0) source.Fail(line, "entry before the first menu");
      const size_t m = size_t(def.MenuCount - 1);
      // EntryCount holds the rows read so far. For the third entry of menu 2 it is 2, so row is 3,
      // E must be 4, the text goes to slot 3 and the pair is (2, 4).
      const int row = def.EntryCount[m] + 1;
      if (row > ui::kMaxEntries) source.Fail(line, "a drop-down holds at most 9 entries");
      const int e = ParseNumber(source, line, w[1], 2, ui::kMaxEntries + 1);
      if (e != row + 1)
        source.Fail(line, "row " + std::to_string(row) + " gives entry " + std::to_string(row + 1) + ", not " + w[1]);
      if (!IsEntryName(w[2]))
        source.Fail(line, "\"" + w[2] + "\" is not a name: a capital letter, then letters and digits");
      // Names are compared across all menus, because their constants share one namespace.
      for (const NamedEntry& other : out.entries)
        if (other.name == w[2])
          source.Fail(line, w[2] + " names (" + std::to_string(other.pair.menu) + ", " +
                                std::to_string(other.pair.entry) + ") already");
      def.EntryCount[m] = int16_t(row);
      def.MenuText[m][size_t(row)] = ToCp437(source, line, w[3]);
      out.entries.push_back({w[2], {def.MenuCount, int16_t(e)}, w[3], titles[m]});
    } else {
      source.Fail(line, "unknown line \"" + w[0] + "\" (file, window, menu or entry)");
    }
  }
  if (out.file_name.empty()) source.Fail("no \"file NAME.PDM\" line");
  if (!have_window) source.Fail("no \"window X1 Y1 X2 Y2\" line");
  // The layout check waits until here because the window line may come after the menus.
  const std::vector<std::string> problems = LayoutProblems(def, out.client);
  if (!problems.empty()) {
    std::string text = out.file_name + " does not fit its window:";
    for (const std::string& p : problems) text += "\n  " + p;
    source.Fail(text);
  }
  return out;
}

}  // namespace data_tool
