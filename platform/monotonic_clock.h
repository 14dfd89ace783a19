#pragma once
// The host's monotonic clock, for the front ends that follow the wall clock.

#include <cstdint>

namespace platform {

uint64_t MonotonicUs();

// Sleeps until an absolute monotonic time, so that sleeping late once does
// not push every later deadline back. The kernel wakes a sleeper a little
// late (a tenth of a millisecond or two on an idle machine, while the core
// wakes up); the sleep learns by how much, wakes that much early and waits
// out the rest on the clock. On the thread that keeps time this is the
// timed wait at which the runaway guard gives the priority back.
void SleepUntilMonotonicUs(uint64_t t_us);

}  // namespace platform
