#pragma once
// The rule both drum players follow on every tick: a loud enough sum after
// enough quiet ticks is a beat (the next step lights); a quiet sum after
// the minimum lit time puts the lamps out.

#include <cstdint>

namespace screens {

enum class DrumTick { Beat, Dark, Hold };

// sum: the tick's level sum; threshold: the sorted place's sum;
// ticks_since_beat: counted up after the sum. The minimum times are counts
// of ticks, whatever was typed (negative ones included).
DrumTick ApplyDrumRule(int32_t sum, int32_t threshold, int32_t ticks_since_beat, int16_t min_an, int16_t min_aus);

// Ticks since the last beat, counted without ever wrapping round: a long
// quiet stretch must not turn into a beat.
inline int32_t CountTick(int32_t ticks) { return ticks < INT32_MAX ? ticks + 1 : ticks; }

}  // namespace screens
