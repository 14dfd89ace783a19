#include "screens/mainmenu/tile_grid.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "ui/draw.h"

namespace screens {
namespace {

// The client area of the full-screen window.
constexpr int kClientX1 = 11, kClientX2 = 629, kClientY2 = 469;
constexpr int kCharPx = 8;
// The largest picture put at a slot: the empty-slot picture grabbed as
// (95, 100)-(150, 140).
constexpr int kPictureWidth = 56, kPictureHeight = 41;

}  // namespace

TileSlot SlotGeometry(int k) {
  TileSlot s;
  s.column = (k - 1) % kTilesPerRow + 1;
  s.row = (k - 1) / kTilesPerRow + 1;
  const int c = s.column, r = s.row;
  s.picture_x = 100 * c - 5;
  s.picture_y = 60 * r + 40;
  s.clickable = {int16_t(100 * c - 5), int16_t(60 * r + 40), int16_t(100 * c + 40), int16_t(60 * r + 70)};
  s.caption = {int16_t(100 * c - 25), int16_t(60 * r + 80), int16_t(100 * c + 60), int16_t(60 * r + 90)};
  return s;
}

void DrawAtSlot(int k, const std::function<void()>& draw) {
  const TileSlot s = SlotGeometry(k);
  if (s.picture_y + kPictureHeight - 1 <= kClientY2) {
    draw();
    return;
  }
  // What lies below the client area is put back over the picture.
  ui::Image below;
  const int x2 = s.picture_x + kPictureWidth - 1;
  ui::SaveRect(s.picture_x, kClientY2 + 1, x2, platform::GetMaxY(), below);
  draw();
  ui::RestoreRect(s.picture_x, kClientY2 + 1, below);
  ui::FreeRect(below);
}

void ClearSlotPicture(int k) {
  const TileSlot s = SlotGeometry(k);
  const int y2 = std::min(s.picture_y + kPictureHeight - 1, kClientY2);
  ui::FillLines(s.picture_x, s.picture_y, s.picture_x + kPictureWidth - 1, y2, kClientColour);
}

void WriteCaption(core::Module& m, const core::Rect& box, int colour, std::string_view text) {
  ui::CentreText(m, box.x1, box.y1, box.x2, box.y2, text);
  const long x = m.TextX;
  const long count = long(text.size());
  // First and one past the last character that fit between the edges.
  long first = x >= kClientX1 ? 0 : (kClientX1 - x + kCharPx - 1) / kCharPx;
  long end = std::min(count, (kClientX2 + 1 - x) / kCharPx);
  if (first >= end) return;
  ui::WriteText(int(x + first * kCharPx), m.TextY, colour, text.substr(size_t(first), size_t(end - first)));
}

}  // namespace screens
