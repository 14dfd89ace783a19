/*
 * Converts an icon to and from its fixed-size byte record; both directions spell out the same
 * offsets, so a layout change must be made in both.
 */
#include "ui/icon_record.h"

#include "files/record_codec.h"

namespace ui {

IconBytes EncodeIcon(const IconRecord& icon) {
  IconBytes b{};
  // Column 2, row 3 lies at 160 + 6 = 166; the last value, at 4798, ends just before the width.
  for (int i = 0; i < kIconColumns; ++i)
    for (int j = 0; j < kIconRows; ++j) files::PutI16(b, 80 * i + 2 * j, icon.colour[i][j]);
  files::PutI16(b, 4800, icon.width);
  files::PutI16(b, 4802, icon.height);
  return b;
}

IconRecord DecodeIcon(std::span<const uint8_t, kIconRecordBytes> b) {
  IconRecord icon;
  for (int i = 0; i < kIconColumns; ++i)
    for (int j = 0; j < kIconRows; ++j) icon.colour[i][j] = files::GetI16(b, 80 * i + 2 * j);
  icon.width = files::GetI16(b, 4800);
  icon.height = files::GetI16(b, 4802);
  return icon;
}

}  // namespace ui
