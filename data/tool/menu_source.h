#pragma once
// A menu file's source:
//   file NAME.PDM
//   window X1 Y1 X2 Y2            the client rectangle given to OpenMenuWindow
//   menu M at X width W "Title"   M = 1, 2, ...; X and W in characters
//   entry E NAME "Text"           E = the entry number the screen receives:
//                                 2 for the first row, 3 for the second, ...;
//                                 NAME = the pair's name in the screens' code

#include <string>
#include <vector>

#include "core/menu_pair.h"
#include "data/tool/menu_layout.h"
#include "data/tool/source_text.h"
#include "ui/menu_definition.h"

namespace data_tool {

// An entry as its source names it; the texts as written there (UTF-8).
struct NamedEntry {
  std::string name;
  core::MenuPair pair;
  std::string text, menu_title;
};

struct MenuFile {
  std::string file_name;
  Rect client;
  ui::MenuDefinition definition;
  std::vector<NamedEntry> entries;  // in the order of the source
  // The source's file name, and the namespace of the names: that file name
  // without ".txt", in lower case.
  std::string source_name, name_space;
};

// Fails with every layout problem when the bar would not work in its window.
MenuFile ReadMenuFile(const SourceFile& source);

}  // namespace data_tool
