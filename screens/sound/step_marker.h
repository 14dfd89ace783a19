#pragma once
// The small step markers of the sound windows: a lower half block over a
// dark box, lit in another colour while its step plays.

#include <string>

namespace screens {

inline const std::string kStepMarker(1, char(220));  // lower half block

// The block's character cell at (x, y); the box (x - 1, y + 3)-(x + 8, y + 8)
// frames its lower half.
void DrawStepMarker(int x, int y, int colour);
// Only the block, over what is already there.
void RecolourStepMarker(int x, int y, int colour);

}  // namespace screens
