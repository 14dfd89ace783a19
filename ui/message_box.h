#pragma once
// Modal boxes in the middle of the screen: they beep, wait for a click on a
// button or any key, and put the screen back.

#include <string_view>

#include "core/module.h"

namespace ui {

// DialogResult := 1 for the first button, 2 for the second or any key.
void QuestionBox(core::Module& m, std::string_view first, std::string_view second, int icon, std::string_view line1,
                 std::string_view line2);
// DialogResult := 1.
void MessageBox(core::Module& m, std::string_view caption, int icon, std::string_view line1, std::string_view line2);
// Resets the mouse queue, waits for an event of the kind (2 = release),
// MouseX/MouseY := its position, then a short click sound. A release that
// came before the reset counts when no button is held any more.
void WaitMouseEvent(core::Module& m, int kind);

// The short line that names the program where a box shows a title line.
std::string_view TitleLine();

}  // namespace ui
