#include "platform/timing_priority.h"

#include <dbus/dbus.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/monotonic_clock.h"

namespace platform {
namespace {

// Above every normal task, at or below sound servers (PulseAudio asks for
// 5, PipeWire and rtkit allow up to 20): the lamps' timing matters, a
// sound server dropping out matters too.
constexpr int kTimingPriority = 10;
// Past this much CPU at real-time priority without sleeping the kernel
// ends the program; it is rtkit's own default ceiling. The guard acts at
// kRunawayUs, well before.
constexpr rlim_t kRunawayHardUs = 200000;
constexpr uint64_t kNoticeableLateUs = 2000;
constexpr int kBusTimeoutMs = 1000;

RunawayGuard guard;
std::atomic<bool> said{false};
pid_t timing_tid = 0;
thread_local bool on_timing_thread = false;
thread_local bool rearm_after_wait = false;

// The kernel may signal any thread of the process; the thread to demote is
// known by its id.
void DropPriority(int) {
  if (!guard.Runaway(MonotonicUs())) return;
  sched_param normal{};
  sched_setscheduler(timing_tid, SCHED_OTHER, &normal);
}

// Without the handler the kernel's signal would end the program.
bool WatchForRunaways() {
  struct sigaction action{};
  action.sa_handler = &DropPriority;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGXCPU, &action, nullptr) == 0;
}

// Bounds how long the thread may run at real-time priority without
// sleeping: the soft limit, where the guard acts, and the hard one.
bool BoundRuntime(rlim_t hard_us) {
  rlimit limit{};
  if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
  rlim_t hard = std::min(limit.rlim_max, hard_us);
  rlimit bounded{std::min<rlim_t>(kRunawayUs, hard / 2), hard};
  return setrlimit(RLIMIT_RTTIME, &bounded) == 0;
}

// The kernel's count of time without a pause still holds the run that made
// the guard act; only a wake-up at real-time priority starts it afresh. Till
// then the soft limit is out of reach (the hard one is a tenth of a second
// away).
void SuspendGuard() {
  rlimit limit{};
  if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_RTTIME, &limit);
}

bool AskKernel() {
  rlimit rtprio{};
  int priority = kTimingPriority;
  if (getrlimit(RLIMIT_RTPRIO, &rtprio) == 0 && rtprio.rlim_cur >= 1 && rtprio.rlim_cur < rlim_t(priority))
    priority = int(rtprio.rlim_cur);
  sched_param param{};
  param.sched_priority = priority;
  return sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
}

constexpr const char* kRtkit = "org.freedesktop.RealtimeKit1";
constexpr const char* kRtkitPath = "/org/freedesktop/RealtimeKit1";

// Calls a method of rtkit's object with the arguments append adds; the
// reply (to unref), or null.
template <class Append>
DBusMessage* CallRtkit(DBusConnection* bus, const char* interface, const char* method, Append append) {
  DBusMessage* call = dbus_message_new_method_call(kRtkit, kRtkitPath, interface, method);
  if (!call) return nullptr;
  append(call);
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kBusTimeoutMs, &error);
  dbus_message_unref(call);
  dbus_error_free(&error);
  return reply;
}

// One property of rtkit's object, an integer of either width.
bool RtkitProperty(DBusConnection* bus, const char* name, int64_t& value) {
  DBusMessage* reply = CallRtkit(bus, "org.freedesktop.DBus.Properties", "Get", [&](DBusMessage* call) {
    dbus_message_append_args(call, DBUS_TYPE_STRING, &kRtkit, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
  });
  if (!reply) return false;
  bool ok = false;
  DBusMessageIter top, variant;
  if (dbus_message_iter_init(reply, &top) && dbus_message_iter_get_arg_type(&top) == DBUS_TYPE_VARIANT) {
    dbus_message_iter_recurse(&top, &variant);
    int type = dbus_message_iter_get_arg_type(&variant);
    if (type == DBUS_TYPE_INT32) {
      dbus_int32_t v = 0;
      dbus_message_iter_get_basic(&variant, &v);
      value = v;
      ok = true;
    } else if (type == DBUS_TYPE_INT64) {
      dbus_int64_t v = 0;
      dbus_message_iter_get_basic(&variant, &v);
      value = v;
      ok = true;
    }
  }
  dbus_message_unref(reply);
  return ok;
}

bool AskRtkit(DBusConnection* bus, pid_t tid) {
  int64_t max_priority = kTimingPriority, max_runtime_us = kRunawayHardUs;
  RtkitProperty(bus, "MaxRealtimePriority", max_priority);
  RtkitProperty(bus, "RTTimeUSecMax", max_runtime_us);
  // rtkit grants only to threads whose runtime is bounded within its own.
  if (max_runtime_us <= 0 || !BoundRuntime(rlim_t(std::min<int64_t>(max_runtime_us, kRunawayHardUs)))) return false;
  dbus_uint64_t thread = dbus_uint64_t(tid);
  dbus_uint32_t priority = dbus_uint32_t(std::clamp<int64_t>(max_priority, 1, kTimingPriority));
  DBusMessage* reply = CallRtkit(bus, kRtkit, "MakeThreadRealtime", [&](DBusMessage* call) {
    dbus_message_append_args(call, DBUS_TYPE_UINT64, &thread, DBUS_TYPE_UINT32, &priority, DBUS_TYPE_INVALID);
  });
  if (!reply) return false;
  dbus_message_unref(reply);
  return true;
}

void AskRtkitInBackground(pid_t tid) {
  std::thread([tid] {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SYSTEM, &error);
    dbus_error_free(&error);
    bool granted = false;
    if (bus) {
      dbus_connection_set_exit_on_disconnect(bus, false);
      granted = AskRtkit(bus, tid);
      dbus_connection_close(bus);
      dbus_connection_unref(bus);
    }
    guard.Answered(granted ? PriorityGrant::kRtkit : PriorityGrant::kNone);
  }).detach();
}

}  // namespace

void RaiseTimingPriority() {
  if (timing_tid != 0) return;
  timing_tid = pid_t(gettid());
  on_timing_thread = true;
  // 1 ns, the least there is (0 would mean "the default" again).
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  // Many copies run side by side in the tests; at real-time priority each
  // would take its core from the others' helpers (olad, the X server).
  // Normal priority on purpose: a late step is nothing to tell.
  if (std::getenv("ORVALUX_TEST_NORMAL_PRIORITY")) {
    said = true;
    return;
  }
  if (!WatchForRunaways()) return;
  guard.Asking();
  if (BoundRuntime(kRunawayHardUs) && AskKernel()) {
    guard.Answered(PriorityGrant::kRtprio);
    return;
  }
  AskRtkitInBackground(timing_tid);
}

PriorityGrant TimingPriority() { return guard.Grant(); }

void TimedWaitBegins() {
  if (!on_timing_thread) return;
  switch (guard.WaitBegins(MonotonicUs())) {
    case RunawayGuard::AtWait::kNothing:
      return;
    case RunawayGuard::AtWait::kAskKernel:
      SuspendGuard();
      guard.Answered(AskKernel() ? PriorityGrant::kRtprio : PriorityGrant::kNone);
      rearm_after_wait = true;
      return;
    case RunawayGuard::AtWait::kAskRtkit:
      // rtkit answers at a moment of its own, the thread asleep or not, so
      // the guard stands meanwhile: a grant that meets the old count while
      // the thread runs is taken again at once, and asked for again later.
      BoundRuntime(kRunawayHardUs);
      AskRtkitInBackground(timing_tid);
      return;
  }
}

void TimedWaitEnded() {
  if (!on_timing_thread || !rearm_after_wait) return;
  rearm_after_wait = false;
  BoundRuntime(kRunawayHardUs);
}

void NoteLateWakeUp(uint64_t late_us) {
  if (late_us < kNoticeableLateUs || timing_tid == 0) return;
  // Withdrawn by the guard or being asked for: it comes back by itself.
  if (guard.Grant() != PriorityGrant::kNone) return;
  if (said.exchange(true)) return;
  std::fprintf(stderr,
               "orvalux: timing fell %.1f ms behind; it runs without real-time priority (the README says how to "
               "grant it)\n",
               double(late_us) / 1000.0);
}

}  // namespace platform
