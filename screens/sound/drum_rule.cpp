/*
 * Decides what a tick means from its sum and the ticks since the last beat, keeping no state
 * itself.
 */
#include "screens/sound/drum_rule.h"

namespace screens {

DrumTick ApplyDrumRule(int32_t sum, int32_t threshold, int32_t ticks_since_beat, int16_t min_an, int16_t min_aus) {
  // With 15 and 50, a loud tick is a beat from tick 65 on, and a quiet one goes dark from 16.
  if (sum >= threshold && ticks_since_beat >= int32_t(min_an) + int32_t(min_aus)) return DrumTick::Beat;
  if (sum < threshold && ticks_since_beat > min_an) return DrumTick::Dark;
  return DrumTick::Hold;
}

}  // namespace screens
