#pragma once
// Real-time scheduling for the thread that keeps time, where the system
// grants it: through RLIMIT_RTPRIO (a limits.d entry, or root), else through
// rtkit on the system bus. A loop that spins at that priority cannot freeze
// the desktop: after 100 ms of CPU without sleeping the thread drops back
// to normal scheduling (RLIMIT_RTTIME), and rtkit watches on its own.

#include <cstdint>

namespace platform {

enum class PriorityGrant { kNone, kAsking, kRtprio, kRtkit, kWithdrawn };

// Once, on the thread that keeps time, when time follows the wall clock.
// Also makes the timer slack as small as the system allows. Never waits:
// the request to rtkit runs in the background.
void RaiseTimingPriority();

PriorityGrant TimingPriority();

// A sleep woke late_us after it was due. Without a granted priority the
// first noticeable lateness is said once, with how to grant it; nothing is
// said while timing is fine.
void NoteLateWakeUp(uint64_t late_us);

}  // namespace platform
