#pragma once
// A uniform pseudo-random generator, seeded from the clock by Randomize.

#include <cstdint>

namespace platform {

// Seeds from the time of day. Tests that need a known sequence set
// ORVALUX_TEST_RANDOM_SEED to a number: every Randomize then seeds with it.
void Randomize();
void SeedRandom(uint32_t seed);
int Random(int range);            // 0 .. range - 1; 0 when range <= 0
double RandomReal();              // [0, 1)

}  // namespace platform
