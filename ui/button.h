#pragma once
// Push buttons: registered, drawn with a bevel, shown pressed by the event
// loop while held, and the same look without a record in message boxes.

#include <string_view>

#include "core/module.h"

namespace ui {

void AddButton(core::Module& m, int x1, int y1, int x2, int y2, int light, int dark, int fill, int text_colour,
               int bevel_inset, int pressed, int trigger, std::string_view caption, std::string_view id);
// Only the bevel lines, in the fixed colours 8 and 15.
void DrawButtonBevel(int x1, int y1, int x2, int y2, int pressed, int inset);
void DrawDialogButton(int x1, int y1, int x2, int y2, int pressed, int inset, std::string_view caption);

}  // namespace ui
