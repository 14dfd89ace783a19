/*
 * Turns a parsed menu file into the text of a C++ header and puts such text on disk only when it
 * changes. The text is built in memory first, so it can be compared with the existing file before
 * anything is touched.
 */
#include "data/tool/menu_names.h"

#include <fstream>
#include <sstream>

#include "data/tool/record_output.h"

namespace data_tool {

std::string MenuNamesHeader(const MenuFile& menu) {
  const std::string& name_space = menu.name_space;
  std::ostringstream out;
  out << "#pragma once\n"
      << "// Made by orvalux_data from data/menus/" << menu.source_name << ", the menu bar of " << menu.file_name
      << ":\n// its (menu, entry) pairs by name. Change them there, not here.\n\n"
      << "#include \"core/menu_pair.h\"\n\n"
      << "namespace menus::" << name_space << " {\n";
  // Menus are numbered from 1, so 0 makes the first entry write its menu's heading; a menu without
  // entries gets none.
  int16_t shown_menu = 0;
  for (const NamedEntry& e : menu.entries) {
    if (e.pair.menu != shown_menu) {
      shown_menu = e.pair.menu;
      out << "\n// Menu " << shown_menu << ", \"" << e.menu_title << "\"\n";
    }
    out << "inline constexpr core::MenuPair k" << e.name << "{" << e.pair.menu << ", " << e.pair.entry << "};  // \""
        << e.text << "\"\n";
  }
  out << "\n}  // namespace menus::" << name_space << "\n";
  return out.str();
}

void WriteHeaderIfChanged(const std::filesystem::path& path, const std::string& text) {
  {
    // The inner block closes this reader before the file is replaced. Binary mode compares the
    // exact bytes that WriteWholeFile would write.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream there;
    there << in.rdbuf();
    // A file that cannot be opened leaves the stream failed and so counts as changed.
    if (in && there.str() == text) return;
  }
  // WriteWholeFile puts its partial file in this folder, so the folder has to exist first.
  std::filesystem::create_directories(path.parent_path());
  WriteWholeFile(path, text);
}

}  // namespace data_tool
