#include "frontends/headless/headless_front_end.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/keyboard.h"
#include "platform/monotonic_clock.h"
#include "platform/mouse.h"
#include "platform/png_file.h"
#include "platform/run_error.h"

namespace platform::headless {
namespace {

constexpr uint64_t kUsPerMs = 1000;
constexpr uint64_t kRunOutGraceUs = 1000 * kUsPerMs;
// A wait that finds nothing due lets at least this much time pass, so that
// an idle loop always gets somewhere.
constexpr uint64_t kMinIdleStepUs = 1000;
constexpr int32_t kTenOClockCs = 10 * 360000;
constexpr int32_t kCentisecondsPerDay = 24 * 360000;

// A hook for tests of what happens at midnight: ORVALUX_TEST_CLOCK_AT_START
// holds the time of day at virtual time 0 in hundredths (0..8639999, e.g.
// 8639500 for 23:59:55.00). Without it, or with anything else, 10:00:00.00.
int32_t ClockAtStartFromEnvironment() {
  const char* value = std::getenv("ORVALUX_TEST_CLOCK_AT_START");
  if (value == nullptr || *value == '\0') return kTenOClockCs;
  int32_t cs = 0;
  const char* end = value + std::strlen(value);
  auto [ptr, ec] = std::from_chars(value, end, cs);
  if (ec != std::errc() || ptr != end || cs < 0 || cs >= kCentisecondsPerDay) return kTenOClockCs;
  return cs;
}

class HeadlessFrontEnd final : public FrontEnd {
 public:
  HeadlessFrontEnd(Script script, HeadlessSettings settings)
      : script_(std::move(script)),
        realtime_(settings.realtime),
        start_wall_us_(MonotonicUs()),
        clock_at_start_cs_(ClockAtStartFromEnvironment()) {
    end_us_ = script_.has_end ? kForever : script_.last_line_ms * kUsPerMs + kRunOutGraceUs;
  }

  uint64_t NowUs() override { return realtime_ ? MonotonicUs() - start_wall_us_ : virtual_now_us_; }
  bool Realtime() const override { return realtime_; }

  void Pump() override { RunDueActions(NowUs()); }

  void SleepUntilUs(uint64_t t_us) override {
    if (realtime_) {
      for (;;) {
        uint64_t now = NowUs();
        RunDueActions(now);
        if (now >= t_us) return;
        SleepUntilMonotonicUs(start_wall_us_ + std::min({t_us, NextActionUs(), end_us_}));
      }
    }
    // Virtual time: every action up to the target happens at its own time.
    while (next_ < script_.actions.size() && ActionUs(script_.actions[next_]) <= t_us) {
      virtual_now_us_ = std::max(virtual_now_us_, ActionUs(script_.actions[next_]));
      RunDueActions(virtual_now_us_);
    }
    if (t_us >= end_us_) {
      virtual_now_us_ = std::max(virtual_now_us_, end_us_);
      RunDueActions(virtual_now_us_);
    }
    virtual_now_us_ = std::max(virtual_now_us_, t_us);
  }

  void AdvanceUs(uint64_t us) override {
    if (!realtime_) virtual_now_us_ += us;
  }

  void WaitForInput(uint64_t wake_at_us) override {
    uint64_t now = NowUs();
    uint64_t next = NextActionUs();
    uint64_t target = std::min({next, wake_at_us, end_us_});
    if (target <= now && next > now && end_us_ > now) target = std::min({now + kMinIdleStepUs, next, end_us_});
    if (target > now) {
      if (realtime_)
        SleepUntilMonotonicUs(start_wall_us_ + target);
      else
        virtual_now_us_ = target;
    }
    RunDueActions(NowUs());
  }

  void Present(bool) override {}
  void Tone(int) override {}
  int32_t ClockAtStartCs() const override { return clock_at_start_cs_; }

 private:
  static uint64_t ActionUs(const Action& a) { return a.at_ms * kUsPerMs; }

  uint64_t NextActionUs() const {
    return next_ < script_.actions.size() ? ActionUs(script_.actions[next_]) : kForever;
  }

  // Hands over every action due by now, in script order; reaching the end
  // of the run ends the program.
  void RunDueActions(uint64_t now) {
    while (next_ < script_.actions.size() && ActionUs(script_.actions[next_]) <= now) {
      const Action& a = script_.actions[next_++];
      // A held button's repeat that fell due before this action comes first.
      UpdateMouseRepeats(ActionUs(a));
      Run(a);
    }
    if (now >= end_us_) throw ExitProgram(0);
  }

  void Run(const Action& a) {
    switch (a.kind) {
      case ActionKind::Move:
        FeedPointerMove(a.x, a.y);
        break;
      case ActionKind::Down:
        FeedButtonDown(a.button, a.x, a.y);
        break;
      case ActionKind::Up:
        FeedButtonUp(a.button, a.x, a.y);
        break;
      case ActionKind::Key:
        FeedKey(a.code);
        break;
      case ActionKind::ExtendedKey:
        FeedExtendedKey(a.code);
        break;
      case ActionKind::Shot: {
        std::string error;
        // A shot that cannot be written must not pass for a good run.
        if (!WritePng(a.path, CaptureScreen(), error)) throw ExitProgram(1, "shot " + a.path + ": " + error);
        break;
      }
      case ActionKind::End:
        throw ExitProgram(0);
    }
  }

  Script script_;
  bool realtime_;
  uint64_t start_wall_us_;
  int32_t clock_at_start_cs_;
  uint64_t virtual_now_us_ = 0;
  uint64_t end_us_ = kForever;
  size_t next_ = 0;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeHeadlessFrontEnd(Script script, HeadlessSettings settings) {
  return std::make_unique<HeadlessFrontEnd>(std::move(script), settings);
}

}  // namespace platform::headless
