/*
 * Converts a light program to its fixed record layout and back, with encoder and decoder walking
 * the same offsets so that each field returns from where it was put.
 */
#include "files/light_module.h"

#include "files/record_codec.h"

namespace files {
namespace {
// Each offset is the one before plus that field's size: the matrix takes 12 * 8 bytes, so 518 + 96
// = 614, and the off-times end at 650 + 24 = 674.
constexpr size_t kReservedAt = 0, kNameAt = 256, kTextBytes = 256, kNumberAt = 512, kSpareAt = 514,
                 kMatrixAt = 518, kPatternAt = 614, kOnTimeAt = 626, kOffTimeAt = 650;
}

LightModuleBytes EncodeLightModule(const LightModule& m) {
  LightModuleBytes b{};
  PutText(b, kReservedAt, kTextBytes, m.Reserved);
  PutText(b, kNameAt, kTextBytes, m.Name);
  PutI16(b, kNumberAt, m.Number);
  for (size_t i = 0; i < m.Spare.size(); ++i) b[kSpareAt + i] = m.Spare[i];
  for (int s = 0; s < kSteps; ++s) {
    // Rows are steps: s = 1, l = 2 lands at 518 + 8 + 2 = 528.
    for (int l = 0; l < kLamps; ++l) b[kMatrixAt + 8 * s + l] = m.Matrix[s][l];
    b[kPatternAt + s] = m.Pattern[s];
    PutU16(b, kOnTimeAt + 2 * s, m.OnTime[s]);
    PutU16(b, kOffTimeAt + 2 * s, m.OffTime[s]);
  }
  return b;
}

LightModule DecodeLightModule(std::span<const uint8_t, kLightModuleBytes> b) {
  LightModule m;
  m.Reserved = GetText(b, kReservedAt, kTextBytes);
  m.Name = GetText(b, kNameAt, kTextBytes);
  m.Number = GetI16(b, kNumberAt);
  for (size_t i = 0; i < m.Spare.size(); ++i) m.Spare[i] = b[kSpareAt + i];
  for (int s = 0; s < kSteps; ++s) {
    for (int l = 0; l < kLamps; ++l) m.Matrix[s][l] = b[kMatrixAt + 8 * s + l];
    m.Pattern[s] = b[kPatternAt + s];
    m.OnTime[s] = GetU16(b, kOnTimeAt + 2 * s);
    m.OffTime[s] = GetU16(b, kOffTimeAt + 2 * s);
  }
  return m;
}

// Number keeps its default 0; with any other value StoreNewModule would return without appending
// the module.
LightModule NewLightModule() {
  LightModule m;
  m.OnTime.fill(kNewStepTime);
  m.OffTime.fill(kNewStepTime);
  return m;
}

}  // namespace files
