#pragma once
// The sound analyser, a window of the video recorder: an oscilloscope-like
// sweep that draws the level across the window, with a vertical zero
// offset, an amplitude factor, a time base, and the time between two
// points of the trace measured from the last sweep. Its state is the
// recorder's; the recorder's command table hands its commands here.

#include <cstdint>

#include "core/module.h"

namespace screens {

class AnalyserWindow {
 public:
  static constexpr int kPage = 3;
  static constexpr int kSettingsPage = 2;

  // "Taste4": the fields start afresh and the window opens at its place.
  void Open(core::Module& m);
  // "StartAnalize": sweeps until a key is pressed (the key is consumed).
  void RunSweep(core::Module& m);
  // "Messen": two left clicks on the trace, then the time between them.
  void MeasureInterval(core::Module& m);
  // "SetAnalize": the settings window with U(X) and f(X).
  void OpenSettings(core::Module& m);
  void SetCalWert(int16_t position) { CalWert = position; }   // "Anal_CalWert"
  void SetAnalFreq(int16_t position) { AnalFreq = position; } // "SetAnalFreq"
  // "SetAnalAmplit": the factor becomes U(X) / 100; the offset keeps its
  // value in reading units.
  void ChangeAmplitude(int16_t position);

  // Where a reading draws: higher readings higher up, clamped to the trace.
  int TraceY(int reading) const;

  int16_t AnalFreq = 0;     // delay loop passes per column, minus one
  double AnalFactor = 1.0;  // pixels per reading unit
  int16_t CalWert = 128;    // zero offset in pixels
  int16_t SweepTime = 0;    // hundredths of the last whole sweep
  int64_t SweepStart = 0, SweepEnd = 0;  // on the UnwrappedClock

 private:
  // The offset in reading units while AnalFactor is 0, where the pixels
  // cannot tell it: it comes back with the next factor.
  int16_t held_offset_ = 0;
};

}  // namespace screens
