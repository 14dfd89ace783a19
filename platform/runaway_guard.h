#pragma once
// The rule by which the thread that keeps time holds real-time priority.
// The kernel bounds how long it may run at that priority without a pause
// (RLIMIT_RTTIME); past the bound the guard drops it to normal scheduling,
// so that a loop that never pauses cannot freeze the desktop. A long
// computation (a big load, a flood fill on a slow machine) is no runaway,
// though: the priority comes back at a timed wait, once the thread has
// gone without it for as long as the bound. A long load thus costs the
// show at most the steps of the tenth of a second after it, and a loop
// that overruns every step still leaves the rest of the system at least
// half of its core.

#include <atomic>
#include <cstdint>

namespace platform {

enum class PriorityGrant { kNone, kAsking, kRtprio, kRtkit, kWithdrawn };

// CPU time at real-time priority without sleeping: a timing loop sleeps
// every step, so this much means a loop spins (or computes at length).
constexpr uint64_t kRunawayUs = 100000;

// Safe to use from a signal handler: all of it is lock-free atomics.
class RunawayGuard {
 public:
  enum class AtWait { kNothing, kAskKernel, kAskRtkit };

  PriorityGrant Grant() const { return grant_; }

  // A request for the priority goes out.
  void Asking() { grant_ = PriorityGrant::kAsking; }
  // Its answer: how the priority was had (kRtprio, kRtkit) or kNone.
  void Answered(PriorityGrant how);

  // The kernel says the thread ran kRunawayUs without a pause. True when it
  // holds the priority and is to drop it at once.
  bool Runaway(uint64_t now_us);

  // A timed wait begins: whether to ask for the priority again, and how.
  AtWait WaitBegins(uint64_t now_us);

 private:
  std::atomic<PriorityGrant> grant_{PriorityGrant::kNone};
  std::atomic<PriorityGrant> had_{PriorityGrant::kNone};
  std::atomic<uint64_t> taken_at_us_{0};
};

}  // namespace platform
