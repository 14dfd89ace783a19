// The real-time priority of the thread that keeps time: the runaway guard's
// rule on a simulated timeline, and the guard on the real kernel.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/monotonic_clock.h"
#include "platform/runaway_guard.h"
#include "platform/timing_priority.h"

namespace {

using platform::kRunawayUs;
using platform::PriorityGrant;
using platform::RunawayGuard;
using AtWait = RunawayGuard::AtWait;

bool Holds(const RunawayGuard& guard) {
  return guard.Grant() == PriorityGrant::kRtprio || guard.Grant() == PriorityGrant::kRtkit;
}

TEST(RunawayGuardTest, TheGuardTakesThePriorityAndAWaitATenthOfASecondLaterAsksForItTheWayItWasHad) {
  for (auto [how, ask] : {std::pair{PriorityGrant::kRtprio, AtWait::kAskKernel},
                          std::pair{PriorityGrant::kRtkit, AtWait::kAskRtkit}}) {
    SCOPED_TRACE(int(how));
    RunawayGuard guard;
    guard.Asking();
    guard.Answered(how);
    EXPECT_EQ(guard.Grant(), how);
    EXPECT_EQ(guard.WaitBegins(500000), AtWait::kNothing) << "held: nothing to ask";

    EXPECT_TRUE(guard.Runaway(1000000));
    EXPECT_EQ(guard.Grant(), PriorityGrant::kWithdrawn);
    EXPECT_FALSE(guard.Runaway(1000500)) << "the kernel says it again: nothing left to take";
    EXPECT_EQ(guard.WaitBegins(1000000 + kRunawayUs - 1), AtWait::kNothing) << "too soon";
    EXPECT_EQ(guard.WaitBegins(1000000 + kRunawayUs), ask);
    EXPECT_EQ(guard.Grant(), PriorityGrant::kAsking);
    EXPECT_EQ(guard.WaitBegins(2000000), AtWait::kNothing) << "asked once";
    guard.Answered(how);
    EXPECT_EQ(guard.Grant(), how);

    EXPECT_TRUE(guard.Runaway(3000000)) << "the guard acts again";
    EXPECT_EQ(guard.WaitBegins(3000000 + kRunawayUs), ask);
    guard.Answered(PriorityGrant::kNone);
    EXPECT_EQ(guard.Grant(), PriorityGrant::kNone) << "refused this time";
    EXPECT_EQ(guard.WaitBegins(9000000), AtWait::kNothing) << "and not asked for again";
  }
}

TEST(RunawayGuardTest, WithoutAPriorityOnceHadThereIsNothingToTakeOrAskFor) {
  RunawayGuard never;
  EXPECT_FALSE(never.Runaway(1000000));
  EXPECT_EQ(never.WaitBegins(5000000), AtWait::kNothing);

  RunawayGuard refused;
  refused.Asking();
  EXPECT_FALSE(refused.Runaway(1000000)) << "still being asked for";
  refused.Answered(PriorityGrant::kNone);
  EXPECT_FALSE(refused.Runaway(2000000));
  EXPECT_EQ(refused.WaitBegins(5000000), AtWait::kNothing);
  refused.Answered(PriorityGrant::kRtkit);
  EXPECT_EQ(refused.Grant(), PriorityGrant::kNone) << "an answer nobody waits for changes nothing";
}

// The thread and the kernel on a simulated timeline: each piece is a
// stretch of work, then a timed wait. The kernel counts the work done at
// real-time priority since the last wake-up at that priority and signals
// at kRunawayUs; a request to the kernel is granted at once.
struct Piece {
  uint64_t work_us, wait_us;
};

struct Timeline {
  uint64_t held_us = 0, total_us = 0;
  int waits_without = 0;  // waits that began without the priority
};

Timeline Simulate(const std::vector<Piece>& pieces) {
  RunawayGuard guard;
  guard.Asking();
  guard.Answered(PriorityGrant::kRtprio);
  Timeline t;
  uint64_t count_us = 0;
  for (const Piece& p : pieces) {
    uint64_t work = p.work_us;
    if (Holds(guard) && count_us + work >= kRunawayUs) {
      const uint64_t until_signal = kRunawayUs - count_us;
      t.held_us += until_signal;
      t.total_us += until_signal;
      work -= until_signal;
      EXPECT_TRUE(guard.Runaway(t.total_us));
    }
    if (Holds(guard)) {
      count_us += work;
      t.held_us += work;
    }
    t.total_us += work;
    if (guard.WaitBegins(t.total_us) == AtWait::kAskKernel) guard.Answered(PriorityGrant::kRtprio);
    if (Holds(guard)) {
      count_us = 0;
      t.held_us += p.wait_us;
    } else {
      ++t.waits_without;
    }
    t.total_us += p.wait_us;
  }
  return t;
}

// Steps of a show: a little drawing, then the wait for the next step.
std::vector<Piece> Steps(int n) { return std::vector<Piece>(size_t(n), Piece{300, 19700}); }

TEST(RunawayGuardTest, ALongComputationCostsTheShowAtMostTheStepsOfATenthOfASecondAfterIt) {
  struct Case {
    uint64_t computation_us;
    int waits_without;
  };
  // Taken at 100 ms into the computation; back at the first wait 100 ms
  // after that, which after a 300 ms load is the very next one.
  for (const Case& c : {Case{90000, 0}, Case{120000, 4}, Case{199000, 1}, Case{300000, 0}, Case{5000000, 0}}) {
    std::vector<Piece> show = Steps(50);
    show.push_back({c.computation_us, 19700});
    const std::vector<Piece> after = Steps(200);
    show.insert(show.end(), after.begin(), after.end());
    EXPECT_EQ(Simulate(show).waits_without, c.waits_without) << c.computation_us << " us of computing";
  }
}

TEST(RunawayGuardTest, ALoopThatOverrunsEveryStepHoldsThePriorityAtMostHalfTheTime) {
  for (Piece overrun : {Piece{150000, 1000}, Piece{100000, 0}, Piece{250000, 100}, Piece{1000000, 1000}}) {
    const Timeline t = Simulate(std::vector<Piece>(100, overrun));
    EXPECT_LE(double(t.held_us), 0.5 * double(t.total_us) + 1000) << overrun.work_us << " us, then " << overrun.wait_us;
    EXPECT_GT(t.held_us, 0u);
  }
  const Timeline spin = Simulate({Piece{10000000, 0}});
  EXPECT_EQ(spin.held_us, kRunawayUs) << "a loop that never waits keeps only the first tenth of a second";
}

// The guard on the real kernel, in a child process of its own (the
// priority is raised once a process). Exit codes: 0 passed, kNoPriority
// when the system grants none here, else the step that failed.
constexpr int kNoPriority = 99;

bool AtRealTime() { return (sched_getscheduler(0) & ~SCHED_RESET_ON_FORK) == SCHED_RR; }

uint64_t ThreadCpuUs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return uint64_t(ts.tv_sec) * 1000000 + uint64_t(ts.tv_nsec) / 1000;
}

int GuardOnTheKernel() {
  unsetenv("ORVALUX_TEST_NORMAL_PRIORITY");
  platform::RaiseTimingPriority();
  if (platform::TimingPriority() != PriorityGrant::kRtprio) return kNoPriority;
  // Twice: the second time shows the guard set again, not the kernel's
  // own later signal (a second on) nor its hard limit (the end).
  for (int round = 0; round < 2; ++round) {
    const int failed = 10 * (round + 1);
    if (!AtRealTime()) return failed + 1;
    const uint64_t start = ThreadCpuUs();
    while (AtRealTime() && ThreadCpuUs() - start < 1000000) {
    }
    if (AtRealTime()) return failed + 2;
    if (platform::TimingPriority() != PriorityGrant::kWithdrawn) return failed + 3;
    platform::SleepUntilMonotonicUs(platform::MonotonicUs() + 1000);
    if (AtRealTime()) return failed + 4;
    const timespec a_while{0, long(kRunawayUs + 20000) * 1000};
    nanosleep(&a_while, nullptr);
    platform::SleepUntilMonotonicUs(platform::MonotonicUs() + 1000);
    if (!AtRealTime() || platform::TimingPriority() != PriorityGrant::kRtprio) return failed + 5;
  }
  return 0;
}

TEST(TimingPriorityTest, OnTheKernelASpinningLoopLosesThePriorityAndALaterWaitGetsItBack) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(GuardOnTheKernel());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << " (9: the kernel's hard limit)";
  if (WEXITSTATUS(status) == kNoPriority) GTEST_SKIP() << "no real-time priority granted here (not root, no limits.d)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << WEXITSTATUS(status) / 10 << ", step " << WEXITSTATUS(status) % 10;
}

}  // namespace
