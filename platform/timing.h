#pragma once
// Time as the program sees it: the time of day in hundredths, blocking
// millisecond delays and the modelled cost of slow hardware.

#include <cstdint>

namespace platform {

// Time of day in hundredths of a second (hours*360000 + minutes*6000 +
// seconds*100 + hundredths). Headless virtual time starts at 10:00:00.00.
int32_t Clock();

// Clock() as if midnight did not start it again: hundredths since the
// midnight before the program started. The time of day wraps, a play or a
// measurement across midnight does not, so every time a play or a scan
// compares or subtracts is taken from this.
int64_t UnwrappedClock();

// Blocking delay. Consecutive delays are chained on their due times, so the
// work done between two delays does not accumulate as drift.
void DelayMs(uint32_t delay_ms);

// Modelled hardware costs (a game-port read 1 us, an analyser loop pass 1 us,
// a mouse-driver call 10 us). Virtual time adds them to the clock; real time
// pays them by sleeping once a millisecond has been owed.
void ChargeUs(uint32_t cost_us);
inline constexpr uint32_t kMouseCallCostUs = 10;
inline constexpr uint32_t kGamePortReadCostUs = 1;
inline constexpr uint32_t kDelayLoopPassCostUs = 1;

// Milliseconds since the program started (virtual in headless mode); the
// time stamp of the lamp and tone logs.
double ElapsedMs();

// A loop that polls until UnwrappedClock reaches clock_cs calls this after
// a poll that found nothing. In virtual time every poll before then could find
// only scripted input, so time jumps to that hundredth or to the next
// scripted action, whichever comes first; in real time it returns at once,
// since the polls' own modelled cost already sleeps between them.
void IdleUntilClock(int64_t clock_cs);

// A loop that found no input calls this before it polls again: the SDL front
// end sleeps until input arrives, the headless one jumps to the next scripted
// action. Never spins a core.
void IdleYield();

}  // namespace platform
