#pragma once
// Windows over a saved background: the four openers, the strips that fit the
// background into images, the memory check, and dragging by the title bar.

#include <string_view>

#include "core/module.h"

namespace ui {

// Each returns false when the window was refused for lack of memory (after
// the message "Speicher reicht nicht aus !"); the page is then not opened.
bool OpenWindow(core::Module& m, int page, int x1, int y1, int x2, int y2, int light, int dark, int fill,
                int client_fill, std::string_view title);
bool OpenMenuWindow(core::Module& m, int page, int x1, int y1, int x2, int y2, int light, int dark, int fill,
                    int client_fill, std::string_view title, std::string_view menu_name);
bool OpenPlainWindow(core::Module& m, int page, int x1, int y1, int x2, int y2, int light, int dark, int fill,
                     std::string_view title);
bool OpenGreyWindow(core::Module& m, int page, int x1, int y1, int x2, int y2, std::string_view title);

void PlanStrips(core::Module& m, int page, int k, int x1, int y1, int x2, int y2);
void DragWindow(core::Module& m, int page);
void ShiftPageWidgets(core::Module& m, int dx, int dy, int page);

// How far a page's window has been dragged from where it was opened: add it
// to positions laid out for the window as it was opened.
struct Offset {
  int dx = 0, dy = 0;
};
Offset WindowOffset(const core::Module& m, int page);

}  // namespace ui
