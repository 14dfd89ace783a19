#pragma once
// An audio sample as a game-port reading: biased to mid-scale like an
// AC-coupled input, so silence reads 128 and music moves around it.

#include <cstdint>

namespace platform {

inline constexpr uint8_t kSilentLevel = 128;

// clamp(128 + 127 * gain * sample, 1, 255), rounded to the nearest.
uint8_t SampleToLevel(float sample, double gain);

}  // namespace platform
