#pragma once
// Where the menu bar puts a menu file's titles and drop-downs in a window
// opened with OpenMenuWindow, and what would make a menu file unusable
// there: a drop-down that leaves the client area, titles that run into each
// other or off the bar, entries wider than their drop-down, texts longer than
// a record field holds.

#include <string>
#include <vector>

#include "ui/menu_definition.h"

namespace data_tool {

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// m counts from 0. The client rectangle is the one given to OpenMenuWindow.
Rect TitleRect(const ui::MenuDefinition& def, int m, const Rect& client);
Rect DropDownBox(const ui::MenuDefinition& def, int m, const Rect& client);

std::vector<std::string> LayoutProblems(const ui::MenuDefinition& def, const Rect& client);

}  // namespace data_tool
