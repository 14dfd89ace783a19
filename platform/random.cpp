#include "platform/random.h"

#include <cstdlib>
#include <random>

#include "platform/timing.h"

namespace platform {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}
}  // namespace

void Randomize() {
  const char* fixed = std::getenv("ORVALUX_TEST_RANDOM_SEED");
  if (fixed != nullptr && *fixed != '\0') {
    SeedRandom(uint32_t(std::strtoul(fixed, nullptr, 10)));
    return;
  }
  SeedRandom(uint32_t(Clock()));
}

void SeedRandom(uint32_t seed) { Engine().seed(seed); }

int Random(int range) {
  if (range <= 0) return 0;
  return std::uniform_int_distribution<int>(0, range - 1)(Engine());
}

double RandomReal() { return std::uniform_real_distribution<double>(0.0, 1.0)(Engine()); }

}  // namespace platform
