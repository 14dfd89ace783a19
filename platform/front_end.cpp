#include "platform/front_end.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/run_error.h"
#include "platform/service_reset.h"

namespace platform {
namespace {

// Stands in while no front end is installed (unit tests of single
// services): time moves only when something sleeps, and waiting for input
// that can never come ends the program instead of hanging.
class DetachedFrontEnd final : public FrontEnd {
 public:
  uint64_t NowUs() override { return now_us_; }
  bool Realtime() const override { return false; }
  void Pump() override {}
  void SleepUntilUs(uint64_t t_us) override {
    if (t_us > now_us_) now_us_ = t_us;
  }
  void AdvanceUs(uint64_t us) override { now_us_ += us; }
  void WaitForInput(uint64_t) override { throw ExitProgram(0, "no input can arrive"); }
  void Present(bool) override {}
  void Tone(int) override {}
  int32_t ClockAtStartCs() const override { return 3600000; }

 private:
  uint64_t now_us_ = 0;
};

// Never destroyed at exit: a library that ends the program from inside
// (Xlib when the display goes away) must not find the window being torn
// down under it. The program removes the front end itself on its way out.
std::unique_ptr<FrontEnd>& Installed() {
  static auto* front_end = new std::unique_ptr<FrontEnd>;
  return *front_end;
}

// The status crosses from a back end's thread; the lock also keeps the
// front end from going while that thread wakes it.
struct PostedStatus {
  std::mutex mutex;
  std::string text;
  std::atomic<bool> pending{false};
};

PostedStatus& Posted() {
  static auto* posted = new PostedStatus;  // back-end threads may outlive main
  return *posted;
}

DetachedFrontEnd& Detached() {
  static DetachedFrontEnd detached;
  return detached;
}

}  // namespace

void InstallFrontEnd(std::unique_ptr<FrontEnd> front_end) {
  std::unique_ptr<FrontEnd> previous;
  {
    PostedStatus& posted = Posted();
    std::lock_guard lock(posted.mutex);
    previous = std::exchange(Installed(), std::move(front_end));
    if (!posted.text.empty()) posted.pending = true;  // the new one shows it too
  }
  previous.reset();
  ResetGraphics();
  ResetMouse();
  ResetKeyboard();
  ConfigureMemory(MemorySettings{});
  ResetTiming();
  ResetSpeaker();
}

FrontEnd& CurrentFrontEnd() {
  if (Installed()) return *Installed();
  return Detached();
}

bool HasFrontEnd() { return Installed() != nullptr; }

void RemoveFrontEnd() {
  std::unique_ptr<FrontEnd> previous;
  {
    std::lock_guard lock(Posted().mutex);
    previous = std::move(Installed());
  }
}

void PostOutputStatus(const std::string& text) {
  PostedStatus& posted = Posted();
  std::lock_guard lock(posted.mutex);
  if (text == posted.text) return;
  posted.text = text;
  posted.pending = true;
  if (Installed()) Installed()->WakeFromOtherThread();
}

void ShowPostedOutputStatus() {
  PostedStatus& posted = Posted();
  if (!posted.pending.load(std::memory_order_acquire)) return;
  std::string text;
  {
    std::lock_guard lock(posted.mutex);
    text = posted.text;
    posted.pending = false;
  }
  CurrentFrontEnd().ShowStatus(text);
}

}  // namespace platform
