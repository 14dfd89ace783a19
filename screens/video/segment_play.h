#pragma once
// One video entry played in its beat until a given time of day: every step
// lights its pattern for the entry's on-time and the beat lasts its beat
// period; the twelve steps go round until a beat ends at or after the end.

#include <cstdint>
#include <functional>

#include "core/module.h"
#include "files/video_entry.h"

namespace screens {

// Told before step s (1..12) is lit (lit = true) and after its beat, or
// when playing stops inside it (lit = false).
using StepShown = std::function<void(int step, bool lit)>;

// Polls the mouse without pause, each code kept in m.PendingEvent; a left
// click stops at once with the lamps dark. end_cs is an UnwrappedClock
// value, so that a list plays on across midnight. Returns false when a
// click stopped it.
bool PlaySegment(core::Module& m, const files::VideoEntry& entry, int64_t end_cs, const StepShown& shown = {});

}  // namespace screens
