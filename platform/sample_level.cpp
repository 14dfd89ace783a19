#include "platform/sample_level.h"

#include <cmath>

namespace platform {

uint8_t SampleToLevel(float sample, double gain) {
  double v = 128.0 + 127.0 * gain * double(sample);
  if (std::isnan(v)) return kSilentLevel;  // a damaged file or a gain of inf * 0
  if (v < 1.0) v = 1.0;
  if (v > 255.0) v = 255.0;
  return uint8_t(std::nearbyint(v));
}

}  // namespace platform
