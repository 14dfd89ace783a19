/*
 * Works out where a menu's title and drop-down land relative to the client rectangle, then checks
 * a whole menu definition against that geometry. LayoutProblems tests the counts first, because
 * they bound the indexes used afterwards, and gathers its findings as text instead of stopping at
 * the first. The two rectangle functions are plain arithmetic and check no index, so their callers
 * must pass a valid m.
 */
#include "data/tool/menu_layout.h"

namespace data_tool {
namespace {

// OpenMenuWindow's outer rectangle starts 11 left of and 49 above the client
// rectangle; the bar geometry is measured from that corner.
int BarLeft(const Rect& client) { return client.x1; }
int OuterTop(const Rect& client) { return client.y1 - 49; }

// Messages count menus from 1, as the source does, while m counts from 0.
std::string Name(int m) { return "menu " + std::to_string(m + 1); }

}  // namespace

// The 20-high title ends where the client area begins: client corner (11, 49), MenuX 2 and a
// 5-character title give (27, 29)-(67, 49).
Rect TitleRect(const ui::MenuDefinition& def, int m, const Rect& client) {
  const int x = BarLeft(client) + 8 * def.MenuX[size_t(m)];
  const int y = OuterTop(client);
  return {x, y + 29, x + 8 * int(def.MenuText[size_t(m)][0].size()), y + 49};
}

// With client corner (11, 49), MenuX 2, MenuWidth 10 and 3 entries, left is 22, right 115 and
// bottom 113; the 3 added at the left, right and bottom makes (19, 49)-(118, 116). The outer left
// edge lies 8 before the title, so MenuX 0 falls outside the client area.
Rect DropDownBox(const ui::MenuDefinition& def, int m, const Rect& client) {
  const int left = BarLeft(client) + 8 * def.MenuX[size_t(m)] - 5;
  const int top = OuterTop(client) + 49;
  const int right = left + 8 * def.MenuWidth[size_t(m)] + 13;
  const int bottom = top + 16 * def.EntryCount[size_t(m)] + 16;
  return {left - 3, top, right + 3, bottom + 3};
}

std::vector<std::string> LayoutProblems(const ui::MenuDefinition& def, const Rect& client) {
  std::vector<std::string> problems;
  if (def.MenuCount < 0 || def.MenuCount > ui::kMaxMenus) {
    problems.push_back("a bar holds 0.." + std::to_string(ui::kMaxMenus) + " menus");
    return problems;
  }
  for (int m = 0; m < def.MenuCount; ++m) {
    const auto& texts = def.MenuText[size_t(m)];
    const int count = def.EntryCount[size_t(m)];
    // A count out of range would index past the texts, so the menu's other checks are skipped.
    if (count < 0 || count > ui::kMaxEntries) {
      problems.push_back(Name(m) + ": a drop-down holds 0.." + std::to_string(ui::kMaxEntries) + " entries");
      continue;
    }
    // Slot 0 holds the title, so this loop starts there, while the width check below concerns only
    // the rows.
    for (int j = 0; j <= count; ++j)
      if (texts[size_t(j)].size() > ui::kMenuTextBytes - 1)
        problems.push_back(Name(m) + ": \"" + texts[size_t(j)] + "\" is longer than 70 characters");
    for (int j = 1; j <= count; ++j)
      if (texts[size_t(j)].size() > def.MenuWidth[size_t(m)])
        problems.push_back(Name(m) + ": entry " + std::to_string(j + 1) + " is wider than its drop-down (" +
                           std::to_string(def.MenuWidth[size_t(m)]) + " characters)");
    if (def.MenuX[size_t(m)] < 0 || def.MenuX[size_t(m)] > 255) {
      problems.push_back(Name(m) + ": the title position lies outside 0..255");
      continue;
    }
    const Rect title = TitleRect(def, m, client);
    if (title.x2 > client.x2) problems.push_back(Name(m) + ": the title runs off the end of the bar");
    // One character cell must stay free: after a 5-character title at MenuX 2, the next may start
    // at 8 but not at 7.
    if (m > 0 && title.x1 < TitleRect(def, m - 1, client).x2 + 8)
      problems.push_back(Name(m) + ": no blank between its title and the one before");
    const Rect box = DropDownBox(def, m, client);
    if (box.x1 < client.x1 || box.y1 < client.y1 || box.x2 > client.x2 || box.y2 > client.y2)
      problems.push_back(Name(m) + ": its drop-down (" + std::to_string(box.x1) + ", " + std::to_string(box.y1) +
                         ")-(" + std::to_string(box.x2) + ", " + std::to_string(box.y2) +
                         ") leaves the window's client area (" + std::to_string(client.x1) + ", " +
                         std::to_string(client.y1) + ")-(" + std::to_string(client.x2) + ", " +
                         std::to_string(client.y2) + ")");
  }
  return problems;
}

}  // namespace data_tool
