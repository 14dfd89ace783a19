#pragma once
// The frame round a selected module tile: drawn by the event loop when a
// tile is double-clicked and by the main menu when its tiles change.

#include "core/widget_records.h"

namespace ui {

inline constexpr int kTileFrameColour = 12;     // the tile is selected
inline constexpr int kTileUnframedColour = 15;  // the client area's colour: no frame

void DrawTileFrame(const core::Tile& tile, int colour);

}  // namespace ui
