/*
 * Draws a step marker as a box with a coloured block over it, and can repaint the block alone in
 * another colour.
 */
#include "screens/sound/step_marker.h"

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "ui/draw.h"

namespace screens {

void DrawStepMarker(int x, int y, int colour) {
  {
    platform::PointerHidden hidden;
    platform::SetDrawColour(0);
    platform::DrawRectangle(x - 1, y + 3, x + 8, y + 8);
  }
  RecolourStepMarker(x, y, colour);
}

void RecolourStepMarker(int x, int y, int colour) { ui::WriteText(x, y, colour, kStepMarker); }

}  // namespace screens
