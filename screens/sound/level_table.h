#pragma once
// The level calibration of the drum players: 500 sums of readings, of which
// the 99 largest are sorted to the front, so that a threshold can be chosen
// by its place in that order and follows the loudness of the music playing.

#include <array>
#include <cstddef>
#include <cstdint>

namespace screens {

inline constexpr int kLevelSlots = 500;
inline constexpr int kSortedSlots = 99;

// Slots 1..500; there is no slot 0.
struct LevelTable {
  std::array<int32_t, kLevelSlots + 1> slot{};
  int32_t& operator[](int i) { return slot[size_t(i)]; }
  int32_t operator[](int i) const { return slot[size_t(i)]; }
};

// Fills each slot with the sum of readings_per_slot game-port readings, with
// no pause and no input polling, then sorts the 99 largest to slots 1..99,
// largest first; slots 100..500 keep the rest in no defined order.
void CalibrateLevels(LevelTable& table, int readings_per_slot);

// The sum at a place of the sorted order. A place outside 1..99 names no
// sorted slot: it takes the nearest sorted one.
int32_t SortedThreshold(const LevelTable& table, int place);

}  // namespace screens
