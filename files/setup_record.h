#pragma once
// The 27-byte set-up, record 1 of "LICHT.SUP": the lamps (letter, screen
// colour, output channel) and the palette switch.

#include <array>
#include <cstdint>
#include <span>

namespace files {

inline constexpr uint32_t kSetupRecordBytes = 27;
inline constexpr const char* kSetupFile = "LICHT.SUP";

struct SetupRecord {
  uint8_t LampCount = 0;
  std::array<uint8_t, 8> LampLetter{};   // [i - 1] for lamp i
  std::array<uint8_t, 8> LampColour{};
  std::array<uint8_t, 8> LampChannel{};
  uint8_t PaletteOn = 0;
  uint8_t Reserved = 0;

  // The lamp count that readers may loop over: at most 8.
  int UsableLampCount() const { return LampCount > 8 ? 8 : LampCount; }
};

using SetupBytes = std::array<uint8_t, kSetupRecordBytes>;
SetupBytes EncodeSetup(const SetupRecord& record);
SetupRecord DecodeSetup(std::span<const uint8_t, kSetupRecordBytes> bytes);

// Record 1 of "LICHT.SUP" (checked) and writing it anew (54 bytes).
SetupRecord ReadSetupFile();
void WriteSetupFile(const SetupRecord& record);

}  // namespace files
