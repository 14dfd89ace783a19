#pragma once
// The 3833-byte record of a menu file (name + ".PDM", record 1): up to five
// menus, each a title and up to nine entries, with their bar positions.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace ui {

inline constexpr uint32_t kMenuDefBytes = 3833;
inline constexpr int kMaxMenus = 5;
inline constexpr int kMaxEntries = 9;
inline constexpr size_t kMenuTextBytes = 71;  // length byte + 70 characters

struct MenuDefinition {
  std::array<int16_t, kMaxMenus> EntryCount{};  // [m - 1], 0..9
  int16_t MenuCount = 0;                        // 0..5
  std::array<uint8_t, kMaxMenus> MenuWidth{};   // drop-down width in characters
  std::array<int16_t, kMaxMenus> MenuX{};       // title position in characters (low byte)
  // MenuText[m - 1][0] is the title, [j] entry j.
  std::array<std::array<std::string, kMaxEntries + 1>, kMaxMenus> MenuText{};
};

using MenuDefBytes = std::array<uint8_t, kMenuDefBytes>;
MenuDefBytes EncodeMenuDefinition(const MenuDefinition& def);
// Counts beyond what the record holds are cut to it (menus 0..5, entries
// 0..9), text lengths to 70, MenuX to its low byte.
MenuDefinition DecodeMenuDefinition(std::span<const uint8_t, kMenuDefBytes> bytes);

}  // namespace ui
