#pragma once
// The 674-byte record of one light program: a name and twelve steps, each a
// lamp pattern with an on-time and an off-time.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace files {

inline constexpr uint32_t kLightModuleBytes = 674;
inline constexpr int kSteps = 12;
inline constexpr int kLamps = 8;
inline constexpr uint16_t kNewStepTime = 255;

struct LightModule {
  std::string Reserved;   // written empty, never read
  std::string Name;       // the tile's label
  int16_t Number = 0;     // record number in "0815.MOD"; 0 = not stored yet
  std::array<uint8_t, 4> Spare{};
  // Matrix[s - 1][l - 1]: 0 = lamp l off in step s, else its channel bit.
  std::array<std::array<uint8_t, kLamps>, kSteps> Matrix{};
  std::array<uint8_t, kSteps> Pattern{};     // Pattern[s - 1]: the byte the players write
  std::array<uint16_t, kSteps> OnTime{};     // milliseconds
  std::array<uint16_t, kSteps> OffTime{};    // milliseconds
};

using LightModuleBytes = std::array<uint8_t, kLightModuleBytes>;
LightModuleBytes EncodeLightModule(const LightModule& module);
LightModule DecodeLightModule(std::span<const uint8_t, kLightModuleBytes> bytes);

// A module as the editor starts it: empty steps, every time 255.
LightModule NewLightModule();

}  // namespace files
