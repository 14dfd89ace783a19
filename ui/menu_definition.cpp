/*
 * Converts a menu record between its fixed byte layout and MenuDefinition. Both directions share
 * the same offsets, so a layout change must be made once there and fit both loops.
 */
#include "ui/menu_definition.h"

#include <algorithm>

#include "files/record_codec.h"

namespace ui {
namespace {
// The fields follow each other without gaps: 283 + 5 menus * 710 = 3833, the record size.
constexpr size_t kEntryCountAt = 256, kMenuCountAt = 266, kMenuWidthAt = 268, kMenuXAt = 273, kMenuTextAt = 283;
// Both indexes start at 0, and 710 is ten texts of 71 bytes: m 1, j 2 lies at 283 + 710 + 142 =
// 1135.
size_t TextAt(int m, int j) { return kMenuTextAt + 710 * size_t(m) + kMenuTextBytes * size_t(j); }
}  // namespace

MenuDefBytes EncodeMenuDefinition(const MenuDefinition& d) {
  // Bytes 0 to 255 belong to no field and stay zero.
  MenuDefBytes b{};
  for (int m = 0; m < kMaxMenus; ++m) {
    files::PutI16(b, kEntryCountAt + 2 * m, d.EntryCount[m]);
    b[kMenuWidthAt + m] = d.MenuWidth[m];
    files::PutI16(b, kMenuXAt + 2 * m, d.MenuX[m]);
    for (int j = 0; j <= kMaxEntries; ++j) files::PutText(b, TextAt(m, j), kMenuTextBytes, d.MenuText[m][j]);
  }
  files::PutI16(b, kMenuCountAt, d.MenuCount);
  return b;
}

MenuDefinition DecodeMenuDefinition(std::span<const uint8_t, kMenuDefBytes> b) {
  MenuDefinition d;
  d.MenuCount = std::clamp<int16_t>(files::GetI16(b, kMenuCountAt), 0, kMaxMenus);
  for (int m = 0; m < kMaxMenus; ++m) {
    d.EntryCount[m] = std::clamp<int16_t>(files::GetI16(b, kEntryCountAt + 2 * m), 0, kMaxEntries);
    d.MenuWidth[m] = b[kMenuWidthAt + m];
    d.MenuX[m] = int16_t(files::GetU16(b, kMenuXAt + 2 * m) & 0xff);
    for (int j = 0; j <= kMaxEntries; ++j) d.MenuText[m][j] = files::GetText(b, TextAt(m, j), kMenuTextBytes);
  }
  return d;
}

}  // namespace ui
