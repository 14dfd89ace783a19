#pragma once
// The one place that switches the lamps: the byte goes to the lamp port and
// the strip of lamp symbols at the bottom of the screen shows it.

#include <cstdint>

namespace lamps {

void SetLamps(uint8_t pattern);
uint8_t GetLamps();
// Draws the strip again, for a screen that has drawn over it; nothing
// before the first SetLamps, since the strip only shows from then on.
void RedrawLampStrip();
// Start of a run: LampByte 0, the set-up not yet read.
void ResetLampOutput();

}  // namespace lamps
