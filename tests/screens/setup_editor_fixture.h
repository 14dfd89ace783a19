#pragma once
// What the tests of the set-up and the palette editor share: the icon file
// their question boxes draw from, and the ground they open over.

#include <cstdint>

#include "platform/record_file.h"
#include "platform/surface.h"
#include "ui/icon_record.h"

namespace test {

// "Icon.Dat" with icons 0..15, each a 20 x 20 square of its own colour
// framed in black, so that the question box can draw its icon 11.
inline void WriteIconsForBoxes() {
  platform::RecordFile file;
  file.Assign(ui::kIconFile);
  file.Rewrite(ui::kIconRecordBytes);
  for (int n = 0; n < 16; ++n) {
    ui::IconRecord icon;
    icon.width = 20;
    icon.height = 20;
    for (int i = 0; i < 20; ++i)
      for (int j = 0; j < 20; ++j) icon.colour[i][j] = int16_t(i == 0 || j == 0 || i == 19 || j == 19 ? 0 : n);
    file.Write(ui::EncodeIcon(icon));
  }
  file.Close();
}

// The main menu's client area of colour 15 lies under both editors.
inline void PaintClientArea() { platform::Screen().Clear(15); }

}  // namespace test
