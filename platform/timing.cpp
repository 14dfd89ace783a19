#include "platform/timing.h"

#include <algorithm>

#include "platform/front_end.h"
#include "platform/mouse.h"
#include "platform/service_reset.h"

namespace platform {
namespace {

constexpr int32_t kCentisecondsPerDay = 24 * 360000;
// A delay that starts this soon after the previous one ended is counted
// from that one's due time, so drawing between steps does not add up.
constexpr uint64_t kChainSlackUs = 20000;
constexpr uint64_t kOwedCostSleepUs = 1000;
constexpr uint64_t kUsPerHundredth = 10000;

struct TimingState {
  bool chained = false;
  uint64_t last_due_us = 0;
  // Negative after a sleep that ran over: the overshoot is taken off what
  // is owed next, so that modelled costs keep their length on average.
  int64_t owed_us = 0;
};

TimingState& State() {
  static TimingState state;
  return state;
}

}  // namespace

void ResetTiming() { State() = TimingState{}; }

int64_t UnwrappedClock() {
  FrontEnd& fe = CurrentFrontEnd();
  return int64_t(fe.ClockAtStartCs()) + int64_t(fe.NowUs() / kUsPerHundredth);
}

int32_t Clock() { return int32_t(UnwrappedClock() % kCentisecondsPerDay); }

void DelayMs(uint32_t delay_ms) {
  FrontEnd& fe = CurrentFrontEnd();
  TimingState& s = State();
  uint64_t now = fe.NowUs();
  uint64_t start = (s.chained && now >= s.last_due_us && now - s.last_due_us <= kChainSlackUs) ? s.last_due_us : now;
  uint64_t due = start + uint64_t(delay_ms) * 1000;
  fe.SleepUntilUs(due);
  s.owed_us = 0;  // the sleep has paid whatever was owed
  s.last_due_us = due;
  s.chained = true;
}

void ChargeUs(uint32_t cost_us) {
  FrontEnd& fe = CurrentFrontEnd();
  if (!fe.Realtime()) {
    fe.AdvanceUs(cost_us);
    return;
  }
  TimingState& s = State();
  s.owed_us += cost_us;
  if (s.owed_us < int64_t(kOwedCostSleepUs)) return;
  // A loop that polls and watches the clock must see each hundredth as it
  // begins, not up to a sleep later: the sleep ends early at the next one,
  // and what it did not pay stays owed. A sleep that ran over is taken off
  // what is owed next.
  const uint64_t now = fe.NowUs();
  const uint64_t next_hundredth = (now / kUsPerHundredth + 1) * kUsPerHundredth;
  const uint64_t until = std::min(now + uint64_t(s.owed_us), next_hundredth);
  fe.SleepUntilUs(until);
  s.owed_us = std::max(s.owed_us - int64_t(fe.NowUs() - now), -int64_t(kOwedCostSleepUs));
}

double ElapsedMs() { return double(CurrentFrontEnd().NowUs()) / 1000.0; }

void IdleUntilClock(int64_t clock_cs) {
  FrontEnd& fe = CurrentFrontEnd();
  if (fe.Realtime()) return;
  const int64_t ahead_cs = clock_cs - UnwrappedClock();
  if (ahead_cs <= 0) return;
  const uint64_t now_us = fe.NowUs();
  const uint64_t due_us = (now_us / kUsPerHundredth + uint64_t(ahead_cs)) * kUsPerHundredth;
  State().chained = false;
  fe.WaitForInput(std::min(due_us, NextMouseRepeatUs()));
  ShowPostedOutputStatus();
}

void IdleYield() {
  State().chained = false;
  CurrentFrontEnd().WaitForInput(NextMouseRepeatUs());
  ShowPostedOutputStatus();
}

}  // namespace platform
