#pragma once
// What the tests of the set-up and the palette editor share: the icon file
// their question boxes draw from, and the ground they open over.

#include <cstdint>

#include "platform/surface.h"
#include "support/icon_files.h"

namespace test {

// "Icon.Dat" with icons 0..15, each a 20 x 20 square of its own colour
// framed in black, so that the question box can draw its icon 11.
inline void WriteIconsForBoxes() {
  WriteIconFile(16, [](int n) { return SquareIcon(20, n, true); });
}

// The main menu's client area of colour 15 lies under both editors.
inline void PaintClientArea() { platform::Screen().Clear(15); }

}  // namespace test
