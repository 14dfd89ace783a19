#pragma once
// The pointer as the host shows it: a white arrow with a black rim, drawn
// here so it looks the same on every desktop, scaled with the window.

#include <SDL.h>

namespace platform::sdl {

// Null when the host cannot make colour cursors; the caller keeps the
// system arrow then.
SDL_Cursor* MakeArrowCursor(int scale);

}  // namespace platform::sdl
