#pragma once
// The 48-byte palette, record 1 of "STDPAL.PAL" and "USRPAL.PAL": 16 red,
// then 16 green, then 16 blue levels of 0..63.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace files {

inline constexpr uint32_t kUserPaletteBytes = 48;
inline constexpr const char* kStandardPaletteFile = "STDPAL.PAL";
inline constexpr const char* kUserPaletteFile = "USRPAL.PAL";

struct UserPalette {
  std::array<uint8_t, 16> red{}, green{}, blue{};
};

using PaletteBytes = std::array<uint8_t, kUserPaletteBytes>;
PaletteBytes EncodePalette(const UserPalette& palette);
UserPalette DecodePalette(std::span<const uint8_t, kUserPaletteBytes> bytes);

// Record 1 of a palette file (checked) and writing one anew (96 bytes).
UserPalette ReadPaletteFile(const std::string& file_name);
void WritePaletteFile(const std::string& file_name, const UserPalette& palette);

// SetDacColour and SetPaletteEntry for all 16 colours, or for one.
void ApplyPalette(const UserPalette& palette);
void ApplyPaletteColour(const UserPalette& palette, int colour);

}  // namespace files
