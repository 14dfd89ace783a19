/*
 * Samples the level into a table and brings its largest sums to the front, so that choosing a
 * threshold is a plain lookup.
 */
#include "screens/sound/level_table.h"

#include <algorithm>
#include <utility>

#include "platform/level_input.h"

namespace screens {

void CalibrateLevels(LevelTable& table, int readings_per_slot) {
  for (int i = 1; i <= kLevelSlots; ++i) {
    int32_t sum = 0;
    for (int n = 0; n < readings_per_slot; ++n) sum += platform::ReadGamePort(0, 0);
    table[i] = sum;
  }
  // An exchange sort of the first 99 places only: the rest never matter.
  for (int k = 1; k <= kSortedSlots; ++k) {
    int16_t best = 0;
    for (int i = k; i <= kLevelSlots; ++i) {
      // Each larger sum found is swapped into place k at once: 5, 9, 7 becomes 9, 5, 7 and then 9,
      // 7, 5.
      if (table[i] > int32_t(best)) {
        std::swap(table[k], table[i]);
        best = int16_t(table[k]);
      }
    }
  }
}

int32_t SortedThreshold(const LevelTable& table, int place) { return table[std::clamp(place, 1, kSortedSlots)]; }

}  // namespace screens
