#pragma once
// A menu file's source:
//   file NAME.PDM
//   window X1 Y1 X2 Y2            the client rectangle given to OpenMenuWindow
//   menu M at X width W "Title"   M = 1, 2, ...; X and W in characters
//   entry E "Text"                E = the entry number the screen receives:
//                                 2 for the first row, 3 for the second, ...

#include <string>

#include "data/tool/menu_layout.h"
#include "data/tool/source_text.h"
#include "ui/menu_definition.h"

namespace data_tool {

struct MenuFile {
  std::string file_name;
  Rect client;
  ui::MenuDefinition definition;
};

// Fails with every layout problem when the bar would not work in its window.
MenuFile ReadMenuFile(const SourceFile& source);

}  // namespace data_tool
