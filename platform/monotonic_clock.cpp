#include "platform/monotonic_clock.h"

#include <time.h>

#include <algorithm>
#include <cerrno>

#include "platform/timing_priority.h"

namespace platform {
namespace {

// Waiting out more than this on the clock costs more than it is worth: a
// machine that wakes its sleepers this late is busy, and real-time
// priority is the cure there, not spinning.
constexpr uint64_t kMaxEarlyUs = 500;
// Kept in hand beyond the learned lateness, for its jitter.
constexpr uint64_t kMarginUs = 10;

uint64_t learned_late_us = 50;

void SleepUntilAbsolute(uint64_t t_us) {
  timespec ts{};
  ts.tv_sec = time_t(t_us / 1000000);
  ts.tv_nsec = long((t_us % 1000000) * 1000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

}  // namespace

uint64_t MonotonicUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000 + uint64_t(ts.tv_nsec) / 1000;
}

void SleepUntilMonotonicUs(uint64_t t_us) {
  const uint64_t early_us = learned_late_us + kMarginUs;
  if (MonotonicUs() + early_us < t_us) {
    const uint64_t wake_us = t_us - early_us;
    TimedWaitBegins();
    SleepUntilAbsolute(wake_us);
    TimedWaitEnded();
    const uint64_t woke_us = MonotonicUs();
    const uint64_t late_us = woke_us - wake_us;
    if (woke_us > t_us) NoteLateWakeUp(woke_us - t_us);
    // The usual lateness, not the worst: waiting out every outlier on the
    // clock would cost more than the rare late step it saves.
    const uint64_t capped_us = std::min(late_us, kMaxEarlyUs);
    learned_late_us = (7 * learned_late_us + capped_us) / 8;
  }
  while (MonotonicUs() < t_us) {
  }
}

}  // namespace platform
