#pragma once
// A message box for an error that ends the program before its window is
// up. SDL shows one without a window and without being started; with no
// display to show it on it fails at once.

#include <string>

namespace platform::sdl {

// Waits until the user closes the box; false when none could be shown.
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace platform::sdl
