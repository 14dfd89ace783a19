#pragma once
// The 330-byte record of one video-list entry: a copy of a light module's
// twelve patterns with the beat it plays in and how long it plays.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "files/light_module.h"

namespace files {

inline constexpr uint32_t kVideoEntryBytes = 330;
// A new entry plays half-second beats, lamps on for the first quarter
// second, for thirty seconds.
inline constexpr int32_t kNewEntryAnZeit = 25;
inline constexpr int32_t kNewEntryTaktPause = 50;
inline constexpr int32_t kNewEntryPlayTime = 3000;

struct VideoEntry {
  std::string Name;           // the module the entry was made from
  int16_t Number = 0;         // that module's record in "0815.MOD"
  int32_t AnZeit = 0;         // lamps-on part of each beat, hundredths of a second
  int32_t TaktPause = 0;      // beat period, hundredths of a second
  int32_t PlayTime = 0;       // how long the entry plays, hundredths of a second
  std::array<uint8_t, kSteps> Pattern{};   // Pattern[s - 1]: the byte of step s
  std::array<uint16_t, kSteps> OnTime{};   // copied from the module, not played
  std::array<uint16_t, kSteps> OffTime{};  // copied from the module, not played
};

using VideoEntryBytes = std::array<uint8_t, kVideoEntryBytes>;
VideoEntryBytes EncodeVideoEntry(const VideoEntry& entry);
VideoEntry DecodeVideoEntry(std::span<const uint8_t, kVideoEntryBytes> bytes);

// An entry made from a module, with the new-entry beat and play time.
VideoEntry EntryFromModule(const LightModule& module);

}  // namespace files
