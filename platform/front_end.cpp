#include "platform/front_end.h"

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

DetachedFrontEnd& Detached() {
  static DetachedFrontEnd detached;
  return detached;
}

}  // namespace

void InstallFrontEnd(std::unique_ptr<FrontEnd> front_end) {
  Installed() = std::move(front_end);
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

void RemoveFrontEnd() { Installed().reset(); }

}  // namespace platform
