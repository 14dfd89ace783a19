// The program's time: the clock's start, delays chained on their due times
// and modelled hardware costs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/front_end.h"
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

// Real time without the waiting: every sleep is recorded and taken at once.
class RecordedRealTime final : public platform::FrontEnd {
 public:
  explicit RecordedRealTime(uint64_t start_us, std::vector<uint64_t>& sleeps) : now_us_(start_us), sleeps_(sleeps) {}
  uint64_t NowUs() override { return now_us_; }
  bool Realtime() const override { return true; }
  void Pump() override {}
  void SleepUntilUs(uint64_t t_us) override {
    sleeps_.push_back(t_us);
    now_us_ = std::max(now_us_, t_us);
  }
  void AdvanceUs(uint64_t) override {}
  void WaitForInput(uint64_t) override {}
  void Present(bool) override {}
  void Tone(int) override {}
  int32_t ClockAtStartCs() const override { return 0; }

 private:
  uint64_t now_us_;
  std::vector<uint64_t>& sleeps_;
};

TEST(TimingTest, InRealTimeOwedCostsArePaidBySleepsThatEndAtTheClocksNextHundredth) {
  std::vector<uint64_t> sleeps;
  platform::InstallFrontEnd(std::make_unique<RecordedRealTime>(9500, sleeps));
  // A millisecond of polls owed, half a millisecond before the clock turns.
  for (int i = 0; i < 100; ++i) platform::ChargeUs(platform::kMouseCallCostUs);
  ASSERT_EQ(sleeps, std::vector<uint64_t>{10000}) << "woken as the hundredth begins";
  EXPECT_EQ(platform::Clock(), 1);
  // The half not paid stays owed: fifty polls more make a millisecond.
  for (int i = 0; i < 50; ++i) platform::ChargeUs(platform::kMouseCallCostUs);
  EXPECT_EQ(sleeps, (std::vector<uint64_t>{10000, 11000}));
  platform::RemoveFrontEnd();
}

// A loop waiting for the clock skips the polls that could find nothing, but
// not the scripted input that comes before the hundredth it waits for.
TEST(TimingTest, WaitingForTheClockStopsAtItsHundredthOrAtInput) {
  test::TempDir dir;
  test::StartHeadless("at 300\nclick 10 10\nat 3600000\n");
  platform::ChargeUs(1234);
  platform::IdleUntilClock(3600000 + 5);
  EXPECT_DOUBLE_EQ(platform::ElapsedMs(), 50.0);
  platform::IdleUntilClock(3600000 + 5);  // already there
  EXPECT_DOUBLE_EQ(platform::ElapsedMs(), 50.0);
  platform::IdleUntilClock(3600000 + 100);
  EXPECT_DOUBLE_EQ(platform::ElapsedMs(), 300.0);
  EXPECT_EQ(platform::Clock(), 3600030);
}

}  // namespace
