#pragma once
// The host's monotonic clock, for the front ends that follow the wall clock.

#include <time.h>

#include <cerrno>
#include <cstdint>

namespace platform {

inline uint64_t MonotonicUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000 + uint64_t(ts.tv_nsec) / 1000;
}

// Sleeps until an absolute monotonic time, so that sleeping late once does
// not push every later deadline back.
inline void SleepUntilMonotonicUs(uint64_t t_us) {
  timespec ts{};
  ts.tv_sec = time_t(t_us / 1000000);
  ts.tv_nsec = long((t_us % 1000000) * 1000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

}  // namespace platform
