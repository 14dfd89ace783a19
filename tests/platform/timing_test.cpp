// The program's time: the clock's start, delays chained on their due times
// and modelled hardware costs.

#include <gtest/gtest.h>

#include "platform/timing.h"
#include "support/headless_fixture.h"

namespace {

TEST(TimingTest, VirtualTimeStartsAtTenAndDelaysKeepTheirDueTimes) {
  test::TempDir dir;
  test::StartHeadless("at 3600000\n");
  EXPECT_EQ(platform::Clock(), 3600000);  // 10:00:00.00
  platform::DelayMs(100);
  platform::ChargeUs(platform::kMouseCallCostUs);  // work between two delays
  EXPECT_DOUBLE_EQ(platform::ElapsedMs(), 100.010);
  platform::DelayMs(100);
  EXPECT_DOUBLE_EQ(platform::ElapsedMs(), 200.0);  // the gap did not add up
  EXPECT_EQ(platform::Clock(), 3600020);

  // A delay long after the last one counts from now.
  platform::ChargeUs(50000);
  platform::DelayMs(10);
  EXPECT_DOUBLE_EQ(platform::ElapsedMs(), 260.0);
}

}  // namespace
