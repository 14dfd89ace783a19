/*
 * Runs the steps of one entry as timed waits on the unwrapped clock, first for the lit part and
 * then for the rest of the beat, with each wait also watching for the click that stops play.
 */
#include "screens/video/segment_play.h"

#include "lamps/lamp_output.h"
#include "platform/timing.h"

namespace screens {
namespace {

// Polls at least once, until the clock reaches due_cs; false on a left click.
bool PollUntil(core::Module& m, int64_t due_cs) {
  do {
    m.PendingEvent = m.PollEvent();
    if (m.PendingEvent == core::event::kLeftClick) return false;
    if (m.PendingEvent == core::event::kNone) platform::IdleUntilClock(due_cs);
  } while (platform::UnwrappedClock() < due_cs);
  return true;
}

}  // namespace

bool PlaySegment(core::Module& m, const files::VideoEntry& entry, int64_t end_cs, const StepShown& shown) {
  int64_t beat_start = platform::UnwrappedClock();
  for (int s = 1;; s = s % files::kSteps + 1) {
    if (shown) shown(s, true);
    lamps::SetLamps(entry.Pattern[size_t(s - 1)]);
    const int64_t step_start = platform::UnwrappedClock();
    const bool on_done = PollUntil(m, step_start + entry.AnZeit);
    lamps::SetLamps(0);
    // The beat counts from its own start, not from the lamps going out: with AnZeit 20 and
    // TaktPause 50 the dark part takes about 30.
    if (!on_done || !PollUntil(m, beat_start + entry.TaktPause)) {
      if (shown) shown(s, false);
      return false;
    }
    if (shown) shown(s, false);
    beat_start = platform::UnwrappedClock();
    if (beat_start >= end_cs) return true;
  }
}

}  // namespace screens
