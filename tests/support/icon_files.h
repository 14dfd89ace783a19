#pragma once
// Small hand-made "Icon.Dat" files, so that tests know exactly which
// picture a screen drew where.

#include <cstdint>

#include "platform/record_file.h"
#include "ui/icon_record.h"

namespace test {

// A size x size square of one colour, framed in black when asked.
inline ui::IconRecord SquareIcon(int size, int colour, bool framed) {
  ui::IconRecord icon;
  icon.width = int16_t(size);
  icon.height = int16_t(size);
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j) {
      const bool edge = i == 0 || j == 0 || i == size - 1 || j == size - 1;
      icon.colour[size_t(i)][size_t(j)] = int16_t(framed && edge ? 0 : colour);
    }
  return icon;
}

// "Icon.Dat" with icons 0 .. count - 1, icon n being picture(n).
template <class Picture>
void WriteIconFile(int count, Picture picture) {
  platform::RecordFile file;
  file.Assign(ui::kIconFile);
  file.Rewrite(ui::kIconRecordBytes);
  for (int n = 0; n < count; ++n) file.Write(ui::EncodeIcon(picture(n)));
  file.Close();
}

}  // namespace test
