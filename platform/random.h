#pragma once
// A uniform pseudo-random generator, seeded from the clock by Randomize.

#include <cstdint>

namespace platform {

void Randomize();                 // seed from the time of day
void SeedRandom(uint32_t seed);
int Random(int range);            // 0 .. range - 1; 0 when range <= 0
double RandomReal();              // [0, 1)

}  // namespace platform
