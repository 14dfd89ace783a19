#include "frontends/sdl/sdl_front_end.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/sdl/frame_painter.h"
#include "frontends/sdl/square_wave.h"
#include "frontends/sdl/window_thread.h"
#include "platform/keyboard.h"
#include "platform/monotonic_clock.h"
#include "platform/mouse.h"
#include "platform/run_error.h"
#include "platform/surface.h"

namespace platform::sdl {
namespace {

constexpr uint64_t kFrameIntervalUs = 16667;  // about 60 frames a second
// A sleep this short is slept on the precise clock alone; a longer one
// waits for the window's input (millisecond resolution) until this much is
// left, so that a click still reaches the program at once. Every wake-up
// costs.
constexpr uint64_t kPreciseSleepUs = 40000;
// Busy loops poll the mouse many thousand times a second; taking the
// window's input once a millisecond is plenty and keeps polling cheap.
constexpr uint64_t kHostPollIntervalUs = 1000;
// A hand-over that found the window thread busy is tried again this soon.
constexpr int kRetryMs = 1;

int32_t TimeOfDayCs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 360000 + local.tm_min * 6000 + local.tm_sec * 100 + int32_t(ts.tv_nsec / 10000000);
}

// The program's side of the window: time, sleeping and the services'
// input on the thread that keeps time; the window itself, its drawing and
// its events live on the window thread, which this side never waits for.
class SdlFrontEnd final : public FrontEnd {
 public:
  ~SdlFrontEnd() override { tone_.reset(); }

  bool Open(const SdlSettings& settings, std::string& error) {
    if (!window_.Open(settings, error)) return false;
    // The sound system starts beside the window, not before it.
    tone_ = std::make_unique<SquareWave>();
    start_us_ = MonotonicUs();
    clock_at_start_cs_ = TimeOfDayCs();
    return true;
  }

  uint64_t NowUs() override { return MonotonicUs() - start_us_; }
  bool Realtime() const override { return true; }

  void Pump() override {
    uint64_t now = MonotonicUs();
    if (now - last_host_poll_us_ < kHostPollIntervalUs) return;
    last_host_poll_us_ = now;
    TakeHostInput();
    UpdateMouseRepeats(NowUs());
    ThrowIfClosed();
    Show(false);
  }

  void SleepUntilUs(uint64_t t_us) override {
    // A sleep the eye would notice shows the latest picture first. The many
    // short sleeps that pay modelled hardware costs keep to the frame rate.
    Show(t_us - std::min(t_us, NowUs()) >= kFrameIntervalUs);
    // The window's input wakes the wait, so a long sleep still answers a
    // click at once; the last stretch is slept on the precise clock.
    for (;;) {
      uint64_t now = NowUs();
      if (now >= t_us) break;
      if (t_us - now <= kPreciseSleepUs) {
        SleepUntilMonotonicUs(start_us_ + t_us);
        break;
      }
      WaitForWindow(int((t_us - now - kPreciseSleepUs) / 1000) + 1);
      TakeHostInput();
      last_host_poll_us_ = MonotonicUs();
      UpdateMouseRepeats(NowUs());
      ThrowIfClosed();
      Show(false);
    }
  }

  // Real time passes by itself; modelled costs are paid by sleeping.
  void AdvanceUs(uint64_t us) override { SleepUntilUs(NowUs() + us); }

  void WaitForInput(uint64_t wake_at_us) override {
    // Nothing due: sleep until the window has input, the picture having
    // been handed over first.
    for (;;) {
      const bool shown = Show(true);
      const Taken taken = TakeHostInput();
      if (taken == Taken::kSome || window_.Closed() || woken_.exchange(false)) break;
      const uint64_t now = NowUs();
      if (wake_at_us != kForever && now >= wake_at_us) break;
      int wait_ms = -1;
      if (wake_at_us != kForever) wait_ms = int(std::min<uint64_t>((wake_at_us - now + 999) / 1000, INT32_MAX));
      if (!shown || taken == Taken::kBusy) wait_ms = wait_ms < 0 ? kRetryMs : std::min(wait_ms, kRetryMs);
      WaitForWindow(wait_ms);
    }
    last_host_poll_us_ = MonotonicUs();
    UpdateMouseRepeats(NowUs());
    ThrowIfClosed();
  }

  void Present(bool force) override { Show(force); }

  void PointerRangeChanged() override {
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    GetPointerRange(min_x, max_x, min_y, max_y);
    window_.ConfinePointer(min_x, max_x, min_y, max_y);
  }

  void Tone(int hz) override { tone_->SetTone(hz); }
  int32_t ClockAtStartCs() const override { return clock_at_start_cs_; }

  // The picture stays the program's; what the outputs have to say goes
  // into the title.
  void ShowStatus(const std::string& text) override { window_.SetTitle(text.empty() ? "Orvalux" : "Orvalux - " + text); }
  // A wait for input ends, so that the program takes what was posted.
  void WakeFromOtherThread() override {
    woken_ = true;
    window_.WakeProgram();
  }

 private:
  enum class Taken { kNone, kSome, kBusy };

  // Hands the picture to the window thread when it changed (at most about
  // 60 times a second unless forced); true when nothing is left to show.
  bool Show(bool force) {
    Surface& screen = Screen();
    Palette palette;
    for (int c = 0; c < 16; ++c) palette[size_t(c)] = screen.Shown(c);
    const bool visible = PointerVisible();
    if (!screen.dirty() && SamePalette(palette, shown_palette_) && visible == shown_visible_) return true;
    const uint64_t now = MonotonicUs();
    if (!force && now - last_show_us_ < kFrameIntervalUs) return false;
    if (!window_.Show(screen.Data(), screen.touched_rows(), palette, visible)) return false;
    last_show_us_ = now;
    shown_palette_ = palette;
    shown_visible_ = visible;
    screen.ClearDirty();
    return true;
  }

  // Feeds what the window received to the mouse and keyboard.
  Taken TakeHostInput() {
    inbox_.clear();
    if (!window_.TakeInput(inbox_)) return Taken::kBusy;
    for (const HostInput& in : inbox_) {
      switch (in.kind) {
        case HostInput::Kind::kMove: FeedPointerMove(in.x, in.y); break;
        case HostInput::Kind::kButtonDown: FeedButtonDown(in.code, in.x, in.y); break;
        case HostInput::Kind::kButtonUp: FeedButtonUp(in.code, in.x, in.y); break;
        case HostInput::Kind::kKey: FeedKey(uint8_t(in.code)); break;
        case HostInput::Kind::kExtendedKey: FeedExtendedKey(uint8_t(in.code)); break;
      }
    }
    return inbox_.empty() ? Taken::kNone : Taken::kSome;
  }

  // Waits up to timeout_ms (-1: as long as it takes) for the window's
  // input or its closing.
  void WaitForWindow(int timeout_ms) {
    pollfd fd{window_.InputSignal(), POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) > 0) window_.ClearInputSignal();
  }

  void ThrowIfClosed() {
    if (window_.Closed()) throw ExitProgram(0);
  }

  WindowThread window_;
  std::atomic<bool> woken_{false};
  std::unique_ptr<SquareWave> tone_;
  std::vector<HostInput> inbox_;
  Palette shown_palette_{};
  bool shown_visible_ = false;
  uint64_t start_us_ = 0;
  uint64_t last_show_us_ = 0;
  uint64_t last_host_poll_us_ = 0;
  int32_t clock_at_start_cs_ = 0;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeSdlFrontEnd(const SdlSettings& settings, std::string& error) {
  auto front_end = std::make_unique<SdlFrontEnd>();
  if (!front_end->Open(settings, error)) return nullptr;
  return front_end;
}

}  // namespace platform::sdl
