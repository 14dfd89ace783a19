#pragma once
// Where the main menu's module tiles stand: five slots to a row, each with
// a picture, a clickable rectangle and a caption box under it.

#include <functional>
#include <string_view>

#include "core/module.h"
#include "ui/tile_frame.h"

namespace screens {

inline constexpr int kTilesPerRow = 5;
inline constexpr int kTilesInWindow = 30;  // rows 1..6
inline constexpr int kMaxTiles = 50;       // tiles made at most

inline constexpr int kTileIcon = 19;       // an occupied slot
inline constexpr int kEmptySlotIcon = 50;  // a free slot after a load
inline constexpr int kSelectedColour = ui::kTileFrameColour;
inline constexpr int kClientColour = ui::kTileUnframedColour;  // the window's client area

struct TileSlot {
  int column = 1, row = 1;
  int picture_x = 0, picture_y = 0;  // top-left of the tile picture
  core::Rect clickable;
  core::Rect caption;
};

// Slot k = 1, 2, ...
TileSlot SlotGeometry(int k);

// Runs draw, which draws slot k's picture. Pictures from slot 31 on reach
// below the client area; only their part inside it shows, as with the
// captions, and the window's bottom frame stays as it was.
void DrawAtSlot(int k, const std::function<void()>& draw);

// Paints slot k's picture in the client colour, within the client area.
void ClearSlotPicture(int k);

// The caption centred in its box; only the characters that lie wholly
// inside the main menu's client area are drawn, so that a long name from a
// hand-made file cannot run over the frame and the icon column.
void WriteCaption(core::Module& m, const core::Rect& box, int colour, std::string_view text);

}  // namespace screens
