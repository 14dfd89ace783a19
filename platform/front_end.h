#pragma once
// The seam between the program and the machine it runs on. Exactly one front
// end is installed at a time: the SDL window or the scripted headless one.
// Everything above platform/ reaches it only through the platform services
// (graphics, mouse, keyboard, timing, speaker), never directly.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace platform {

inline constexpr uint64_t kForever = std::numeric_limits<uint64_t>::max();

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Microseconds since the program started: virtual time in headless mode,
  // the monotonic wall clock otherwise.
  virtual uint64_t NowUs() = 0;

  // True when time follows the wall clock (SDL, headless --realtime).
  virtual bool Realtime() const = 0;

  // Hand input that has become due to the mouse and keyboard queues.
  virtual void Pump() = 0;

  // Let time pass until the absolute time t_us; input keeps being pumped and
  // the screen presented meanwhile. Virtual time simply jumps (running the
  // scripted actions that fall before t_us in order).
  virtual void SleepUntilUs(uint64_t t_us) = 0;

  // Modelled hardware cost in virtual time: the clock moves on without any
  // waiting. Real-time front ends never receive this (see timing.cpp).
  virtual void AdvanceUs(uint64_t us) = 0;

  // Nothing to do until input arrives or until wake_at_us (absolute). The
  // SDL front end presents and blocks on its event queue; the headless one
  // jumps virtual time to the next scripted action.
  virtual void WaitForInput(uint64_t wake_at_us) = 0;

  // Show the surface when it changed. Rate-limited to about 60 frames a
  // second unless force is set.
  virtual void Present(bool force) = 0;

  // The pointer range changed (the SDL window confines the host pointer).
  virtual void PointerRangeChanged() {}

  // The speaker: a square wave of hz, 0 for silence.
  virtual void Tone(int hz) = 0;

  // Time of day in hundredths of a second at NowUs() == 0.
  virtual int32_t ClockAtStartCs() const = 0;

  // A short line about the outputs, beside the picture (the window's
  // title); empty when all is well. Called on the program's own thread.
  virtual void ShowStatus(const std::string& text) { (void)text; }

  // Makes a WaitForInput under way return soon. The one call that comes
  // from another thread; it must not touch what the program's thread uses.
  virtual void WakeFromOtherThread() {}
};

// Installs the front end and resets every platform service to its start
// state (surface, registers, mouse, keyboard, memory model, clock).
void InstallFrontEnd(std::unique_ptr<FrontEnd> front_end);

// The installed front end. Only platform/ code calls this.
FrontEnd& CurrentFrontEnd();
bool HasFrontEnd();

// Drops the installed front end (end of program, end of a test).
void RemoveFrontEnd();

// The output status (see FrontEnd::ShowStatus) from any thread: a back end
// that loses its daemon says so here. The latest text wins.
void PostOutputStatus(const std::string& text);

// Hands a posted status to the front end. The platform calls this on the
// program's thread where it polls input and after it waited for input.
void ShowPostedOutputStatus();

}  // namespace platform
