#pragma once
// Push buttons: registered, drawn with a bevel, shown pressed while a click
// holds them, and the same look without a record in message boxes.

#include <cstdint>
#include <string_view>

#include "core/module.h"

namespace ui {

void AddButton(core::Module& m, int x1, int y1, int x2, int y2, int light, int dark, int fill, int text_colour,
               int bevel_inset, int pressed, int trigger, std::string_view caption, std::string_view id);
// Only the bevel lines, in the fixed colours 8 and 15.
void DrawButtonBevel(int x1, int y1, int x2, int y2, int pressed, int inset);
void DrawDialogButton(int x1, int y1, int x2, int y2, int pressed, int inset, std::string_view caption);

// An event on the current page's push buttons, for the event loop and for
// the blocking loops that serve their window's buttons themselves. The
// first button under MouseX/MouseY takes it if its Trigger matches (a hit
// that does not match ends the walk): the button shows pressed until a
// mouse button is released anywhere, then its Id goes to HandleCommand.
// True when a button fired.
bool ClickButton(core::Module& m, uint8_t event);

}  // namespace ui
