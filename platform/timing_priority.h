#pragma once
// Real-time scheduling for the thread that keeps time, where the system
// grants it: through RLIMIT_RTPRIO (a limits.d entry, or root), else through
// rtkit on the system bus. A loop that spins at that priority cannot freeze
// the desktop: after 100 ms of CPU without sleeping the thread drops back
// to normal scheduling (RLIMIT_RTTIME), and gets the priority back at a
// later timed wait (runaway_guard.h); rtkit watches on its own.

#include <cstdint>

#include "platform/runaway_guard.h"

namespace platform {

// Once, on the thread that keeps time, when time follows the wall clock.
// Also makes the timer slack as small as the system allows. Never waits:
// the request to rtkit runs in the background. With the environment
// variable ORVALUX_TEST_NORMAL_PRIORITY set (the test programs set it for
// every run of the program but those that test the priority) the thread
// stays at normal priority and says nothing about lateness.
void RaiseTimingPriority();

PriorityGrant TimingPriority();

// Right before and right after the thread that keeps time blocks in a
// timed wait: gives back the priority the runaway guard took, when its
// time has come. Does nothing on any other thread.
void TimedWaitBegins();
void TimedWaitEnded();

// A sleep woke late_us after it was due. Without a granted priority the
// first noticeable lateness is said once, with how to grant it; nothing is
// said while timing is fine.
void NoteLateWakeUp(uint64_t late_us);

}  // namespace platform
