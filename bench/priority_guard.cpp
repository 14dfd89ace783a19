// What the runaway guard costs a show and what it keeps for the desktop.
// This program's main thread keeps time as the program's own does (the same
// priority, guard and sleeps):
//   1. every core busy: 100 steps of 20 ms (0.3 ms of drawing each), one
//      computation of 300 ms in one piece (a long load), 100 steps more;
//      each step's wake-up error, and how many steps woke without priority;
//   2. one core shared with a busy thread at normal priority: a loop that
//      never pauses, and a loop that overruns every step (150 ms of work,
//      then a wait of 1 ms), 2 s each; the busy thread's share of the core.
//   build/bench_priority_guard
// Needs the right to real-time priority (root, or a limits.d entry).

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "busy_load.h"
#include "platform/monotonic_clock.h"
#include "platform/timing_priority.h"
#include "timing_run.h"

namespace {

using platform::MonotonicUs;
using platform::SleepUntilMonotonicUs;

constexpr uint64_t kStepUs = 20000;
constexpr uint64_t kDrawingUs = 300;
constexpr uint64_t kLongLoadUs = 300000;
constexpr uint64_t kPartUs = 2000000;

bool AtRealTime() { return (sched_getscheduler(0) & ~SCHED_RESET_ON_FORK) == SCHED_RR; }

uint64_t ThreadCpuUs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return uint64_t(ts.tv_sec) * 1000000 + uint64_t(ts.tv_nsec) / 1000;
}

// Computes for cpu_us of this thread's own time.
void Compute(uint64_t cpu_us) {
  const uint64_t start = ThreadCpuUs();
  while (ThreadCpuUs() - start < cpu_us) {
  }
}

// Waits a while in the timing sleeps, so that the guard gives back what it
// took.
void Settle() {
  for (int i = 0; i < 3; ++i) SleepUntilMonotonicUs(MonotonicUs() + 150000);
}

struct Steps {
  std::vector<double> errors_ms;
  int without = 0;  // steps that woke without the priority
};

Steps Play(int n) {
  Steps steps;
  uint64_t due = MonotonicUs() + kStepUs;
  for (int i = 0; i < n; ++i, due += kStepUs) {
    SleepUntilMonotonicUs(due);
    steps.errors_ms.push_back(double(MonotonicUs() - due) / 1000.0);
    if (!AtRealTime()) ++steps.without;
    Compute(kDrawingUs);
  }
  return steps;
}

void Report(const char* title, const Steps& s) {
  std::printf("  %-34s p99 %.3f ms, max %.3f ms, %d of %zu steps woke without priority\n", title,
              bench::Percentile(s.errors_ms, 0.99), bench::Percentile(s.errors_ms, 1.0), s.without,
              s.errors_ms.size());
}

// The share of the core a busy thread beside this one gets while work runs,
// against what it gets alone.
template <class Work>
double BusyShare(Work work) {
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> count{0};
  std::thread busy([&] {
    while (!stop.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
  });
  const timespec second{1, 0};
  nanosleep(&second, nullptr);
  const uint64_t alone = count.exchange(0);
  const uint64_t start = MonotonicUs();
  work();
  const double shared = double(count.load()) * 1e6 / double(MonotonicUs() - start);
  stop = true;
  busy.join();
  return shared / double(alone);
}

}  // namespace

int main() {
  platform::RaiseTimingPriority();
  for (int i = 0; i < 150 && platform::TimingPriority() == platform::PriorityGrant::kAsking; ++i)
    SleepUntilMonotonicUs(MonotonicUs() + 10000);
  if (!AtRealTime()) {
    std::fprintf(stderr, "priority_guard: no real-time priority granted here; nothing to measure\n");
    return 1;
  }

  std::printf("1. every core busy, steps of 20 ms with 0.3 ms of drawing, wake-up error:\n");
  {
    bench::Load load;
    Report("100 steps", Play(100));
    Compute(kLongLoadUs);
    Report("100 steps after 300 ms of computing", Play(100));
  }
  std::printf("  priority at the end: %s\n", AtRealTime() ? "real-time" : "normal");

  // One core for this thread and the busy one beside it (which inherits the
  // affinity and, by the reset on fork, normal priority).
  cpu_set_t one{};
  CPU_SET(std::max(1u, std::thread::hardware_concurrency()) - 1, &one);
  pthread_setaffinity_np(pthread_self(), sizeof one, &one);
  std::printf("2. one core shared with a busy thread at normal priority, the busy thread's share:\n");
  Settle();
  const bool spin_held = AtRealTime();
  const double spin = BusyShare([] {
    const uint64_t end = MonotonicUs() + kPartUs;
    while (MonotonicUs() < end) {
    }
  });
  std::printf("  a loop that never pauses (from %s):       %5.1f %%\n", spin_held ? "real-time" : "normal",
              100 * spin);
  Settle();
  const bool overrun_held = AtRealTime();
  const double overrun = BusyShare([] {
    const uint64_t end = MonotonicUs() + kPartUs;
    while (MonotonicUs() < end) {
      Compute(150000);
      SleepUntilMonotonicUs(MonotonicUs() + 1000);
    }
  });
  std::printf("  150 ms of work, 1 ms wait (from %s):      %5.1f %%\n", overrun_held ? "real-time" : "normal",
              100 * overrun);
  return 0;
}
