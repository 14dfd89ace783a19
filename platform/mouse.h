#pragma once
// The mouse driver: the pointer's position and buttons, pointer hiding that
// nests, pointer ranges, and an event queue of presses (with the double-click
// flag), releases, moves and repeat events while a button is held.

#include <cstdint>

namespace platform {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

enum class MouseEventKind : uint8_t { Press, Release, Move, Repeat };

struct MouseEvent {
  MouseEventKind kind = MouseEventKind::Move;
  int buttons = 0;      // for a press: the buttons down after it
  bool double_click = false;
  int x = 0, y = 0;     // where it happened
};

// Two presses form a double click when they have the same buttons, lie
// within this many pixels of each other and the second comes at most 8
// timer ticks (18.2 a second) after the first.
inline constexpr int kDoubleClickTolerancePx = 2;
inline constexpr uint64_t kTimerTickUs = 54925;
inline constexpr uint64_t kDoubleClickUs = 8 * kTimerTickUs;

// Driver calls used by the program. GetPointerState and TakeMouseEvent each
// cost one mouse-driver call of modelled time.
void GetPointerState(int& x, int& y, int& buttons);
bool TakeMouseEvent(MouseEvent& event);  // false when the queue is empty
void ResetEvents();
void HidePointer();
void ShowPointer();
bool PointerVisible();
int PointerHideCount();
void SetPointerRangeX(int min_x, int max_x);
void SetPointerRangeY(int min_y, int max_y);
void GetPointerRange(int& min_x, int& max_x, int& min_y, int& max_y);

// Hides the pointer for as long as it lives: drawing never shows the
// pointer half drawn over.
class PointerHidden {
 public:
  PointerHidden() { HidePointer(); }
  ~PointerHidden() { ShowPointer(); }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;
};

// Absolute time (NowUs) at which the next repeat event falls due, or
// kForever when no button is held. Lets an idle front end wake for it.
uint64_t NextMouseRepeatUs();

// Front-end side: what the host reported. Positions are clamped to the
// pointer range.
void FeedPointerMove(int x, int y);
void FeedButtonDown(int button, int x, int y);
void FeedButtonUp(int button, int x, int y);
// Generates the repeat events that have fallen due by now.
void UpdateMouseRepeats(uint64_t now_us);

void ResetMouse();  // driver reset: centre pointer, shown, full range, empty queue

}  // namespace platform
