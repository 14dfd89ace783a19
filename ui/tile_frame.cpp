/*
 * Outlines a tile with two nested rectangles, the inner along its left and top edges but one pixel
 * past its right and bottom.
 */
#include "ui/tile_frame.h"

#include "platform/graphics.h"
#include "platform/mouse.h"

namespace ui {

void DrawTileFrame(const core::Tile& tile, int colour) {
  platform::PointerHidden hidden;
  platform::SetDrawColour(colour);
  platform::DrawRectangle(tile.X1 - 1, tile.Y1 - 1, tile.X2 + 2, tile.Y2 + 2);
  platform::DrawRectangle(tile.X1, tile.Y1, tile.X2 + 1, tile.Y2 + 1);
}

}  // namespace ui
