// What the drum players decide with: the level calibration and its partial
// sort, the threshold of a sorted place and the rule of every tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/level_input.h"
#include "screens/sound/drum_rule.h"
#include "screens/sound/level_table.h"
#include "support/headless_fixture.h"

namespace {

using screens::DrumTick;
using screens::LevelTable;

// Readings made by a function of their number (0, 1, ...).
class MadeReadings final : public platform::LevelInput {
 public:
  explicit MadeReadings(std::function<uint8_t(int)> reading) : reading_(std::move(reading)) {}
  uint8_t Read() override { return reading_(n_++); }
  std::string Name() const override { return "made"; }

 private:
  std::function<uint8_t(int)> reading_;
  int n_ = 0;
};

class Calibration : public ::testing::Test {
 protected:
  void SetUp() override { test::StartHeadless("wait 100000"); }
  void TearDown() override {
    platform::InstallLevelInput(nullptr);
    platform::RemoveFrontEnd();
  }
  LevelTable Calibrated(std::function<uint8_t(int)> reading, int readings_per_slot) {
    platform::InstallLevelInput(std::make_unique<MadeReadings>(std::move(reading)));
    LevelTable table;
    screens::CalibrateLevels(table, readings_per_slot);
    return table;
  }
  test::TempDir dir_;
};

TEST_F(Calibration, EqualSumsStayEqual) {
  for (int n : {6, 15}) {
    const LevelTable table = Calibrated([](int) { return uint8_t(128); }, n);
    for (int i = 1; i <= screens::kLevelSlots; ++i) ASSERT_EQ(table[i], 128 * n) << "slot " << i;
  }
  platform::InstallLevelInput(nullptr);
  LevelTable silent;
  screens::CalibrateLevels(silent, 6);
  EXPECT_EQ(silent[1], 6 * 255) << "nothing connected: every sum saturated";
  EXPECT_EQ(silent[500], 6 * 255);
}

TEST_F(Calibration, TheNinetyNineLargestSumsComeFirstLargestFirst) {
  // Slot i (1..500) sums six readings of a value that scatters over 1..250.
  auto value = [](int slot) { return uint8_t(1 + (slot * 37) % 250); };
  const LevelTable table = Calibrated([&](int n) { return value(n / 6 + 1); }, 6);
  std::vector<int32_t> sums;
  for (int slot = 1; slot <= 500; ++slot) sums.push_back(6 * value(slot));
  std::sort(sums.rbegin(), sums.rend());
  for (int i = 1; i <= 99; ++i) ASSERT_EQ(table[i], sums[size_t(i - 1)]) << "slot " << i;
  std::vector<int32_t> rest(table.slot.begin() + 100, table.slot.end());
  std::sort(rest.rbegin(), rest.rend());
  EXPECT_TRUE(std::equal(rest.begin(), rest.end(), sums.begin() + 99)) << "the rest is kept";
}

TEST_F(Calibration, ASortedPlaceOutsideOneToNinetyNineTakesTheNearest) {
  const LevelTable table = Calibrated([](int n) { return uint8_t(1 + (n / 6) % 200); }, 6);
  struct Case {
    int place, slot;
  } cases[] = {{30, 30}, {1, 1}, {99, 99}, {0, 1}, {-5, 1}, {100, 99}, {30000, 99}, {-32768, 1}};
  for (const Case& c : cases) EXPECT_EQ(screens::SortedThreshold(table, c.place), table[c.slot]) << c.place;
}

TEST(DrumRule, BeatsAfterTheMinimumTimesAndDarkensOnlyAfterMinAn) {
  constexpr int32_t T = 1000;
  struct Case {
    int32_t sum, ticks;
    int16_t min_an, min_aus;
    DrumTick expected;
  } cases[] = {
      {T, 65, 15, 50, DrumTick::Beat},      // loud and long enough
      {T + 1, 64, 15, 50, DrumTick::Hold},  // loud, too soon, lamps still on
      {T - 1, 65, 15, 50, DrumTick::Dark},  // quiet after MinAn
      {T - 1, 16, 15, 50, DrumTick::Dark},
      {T - 1, 15, 15, 50, DrumTick::Hold},  // lit for at least MinAn + 1 ticks
      {T, 1, 0, 0, DrumTick::Beat},         // no minimum: a beat on every tick
      {T - 1, 1, 0, 0, DrumTick::Dark},
      {T, 0, -5, 0, DrumTick::Beat},        // typed negative counts still work
      {T - 1, 0, -5, 0, DrumTick::Dark},
      {T, 40000, 32767, 32767, DrumTick::Hold},  // no 16-bit wrap of the sum of the two
      {T, 65534, 32767, 32767, DrumTick::Beat},
  };
  for (const Case& c : cases)
    EXPECT_EQ(screens::ApplyDrumRule(c.sum, T, c.ticks, c.min_an, c.min_aus), c.expected)
        << "sum " << c.sum << " ticks " << c.ticks << " MinAn " << c.min_an << " MinAus " << c.min_aus;
  EXPECT_EQ(screens::CountTick(INT32_MAX), INT32_MAX) << "a long quiet never wraps into a beat";
}

}  // namespace
