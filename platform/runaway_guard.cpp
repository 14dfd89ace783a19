/*
 * Moves the grant between its states by compare-exchange, so a change that slips in between
 * reading and writing, such as one from a signal handler, is not overwritten.
 */
#include "platform/runaway_guard.h"

namespace platform {

void RunawayGuard::Answered(PriorityGrant how) {
  PriorityGrant asking = PriorityGrant::kAsking;
  if (!grant_.compare_exchange_strong(asking, how)) return;
  if (how == PriorityGrant::kRtprio || how == PriorityGrant::kRtkit) had_ = how;
}

bool RunawayGuard::Runaway(uint64_t now_us) {
  PriorityGrant held = grant_;
  while (held == PriorityGrant::kRtprio || held == PriorityGrant::kRtkit) {
    // Stored before the exchange, so that whoever sees kWithdrawn also sees the time from which
    // WaitBegins counts.
    taken_at_us_ = now_us;
    if (grant_.compare_exchange_weak(held, PriorityGrant::kWithdrawn)) return true;
  }
  return false;
}

RunawayGuard::AtWait RunawayGuard::WaitBegins(uint64_t now_us) {
  if (grant_ != PriorityGrant::kWithdrawn || now_us < taken_at_us_ + kRunawayUs) return AtWait::kNothing;
  PriorityGrant withdrawn = PriorityGrant::kWithdrawn;
  if (!grant_.compare_exchange_strong(withdrawn, PriorityGrant::kAsking)) return AtWait::kNothing;
  return had_ == PriorityGrant::kRtkit ? AtWait::kAskRtkit : AtWait::kAskKernel;
}

}  // namespace platform
