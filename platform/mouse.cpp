#include "platform/mouse.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "platform/front_end.h"
#include "platform/surface.h"
#include "platform/timing.h"

namespace platform {
namespace {

// More than a user can click between two polls; beyond it new events are
// dropped rather than letting the queue grow without bound.
constexpr size_t kQueueCapacity = 256;

struct LastPress {
  bool valid = false;
  int buttons = 0;
  int x = 0, y = 0;
  uint64_t at_us = 0;
};

struct MouseState {
  int x = kScreenWidth / 2, y = kScreenHeight / 2;
  int buttons = 0;
  int hide_count = 0;
  int min_x = 0, max_x = kScreenWidth - 1, min_y = 0, max_y = kScreenHeight - 1;
  std::deque<MouseEvent> queue;
  LastPress last_press;
  uint64_t next_repeat_us = kForever;
};

MouseState& State() {
  static MouseState state;
  return state;
}

void Clamp(MouseState& s) {
  s.x = std::clamp(s.x, s.min_x, s.max_x);
  s.y = std::clamp(s.y, s.min_y, s.max_y);
}

void Push(const MouseEvent& event) {
  MouseState& s = State();
  if (s.queue.size() < kQueueCapacity) s.queue.push_back(event);
}

// Places the pointer; returns whether it moved.
bool Place(int x, int y) {
  MouseState& s = State();
  int old_x = s.x, old_y = s.y;
  s.x = x;
  s.y = y;
  Clamp(s);
  return s.x != old_x || s.y != old_y;
}

void MoveTo(int x, int y) {
  MouseState& s = State();
  if (!Place(x, y)) return;
  if (!s.queue.empty() && s.queue.back().kind == MouseEventKind::Move) {
    s.queue.back().x = s.x;
    s.queue.back().y = s.y;
  } else {
    Push({MouseEventKind::Move, s.buttons, false, s.x, s.y});
  }
}

int ClampRange(int v, int limit) { return std::clamp(v, 0, limit - 1); }

}  // namespace

void ResetMouse() { State() = MouseState{}; }

void GetPointerState(int& x, int& y, int& buttons) {
  ChargeUs(kMouseCallCostUs);
  CurrentFrontEnd().Pump();
  ShowPostedOutputStatus();
  const MouseState& s = State();
  x = s.x;
  y = s.y;
  buttons = s.buttons;
}

bool TakeMouseEvent(MouseEvent& event) {
  FrontEnd& fe = CurrentFrontEnd();
  fe.Pump();
  ShowPostedOutputStatus();
  UpdateMouseRepeats(fe.NowUs());
  MouseState& s = State();
  if (s.queue.empty()) return false;
  event = s.queue.front();
  s.queue.pop_front();
  return true;
}

void ResetEvents() {
  CurrentFrontEnd().Pump();
  State().queue.clear();
}

void HidePointer() { ++State().hide_count; }

void ShowPointer() {
  MouseState& s = State();
  if (s.hide_count > 0) --s.hide_count;
}

bool PointerVisible() { return State().hide_count == 0; }
int PointerHideCount() { return State().hide_count; }

void SetPointerRangeX(int min_x, int max_x) {
  MouseState& s = State();
  if (min_x > max_x) std::swap(min_x, max_x);
  s.min_x = ClampRange(min_x, kScreenWidth);
  s.max_x = ClampRange(max_x, kScreenWidth);
  Clamp(s);
  CurrentFrontEnd().PointerRangeChanged();
}

void SetPointerRangeY(int min_y, int max_y) {
  MouseState& s = State();
  if (min_y > max_y) std::swap(min_y, max_y);
  s.min_y = ClampRange(min_y, kScreenHeight);
  s.max_y = ClampRange(max_y, kScreenHeight);
  Clamp(s);
  CurrentFrontEnd().PointerRangeChanged();
}

void GetPointerRange(int& min_x, int& max_x, int& min_y, int& max_y) {
  const MouseState& s = State();
  min_x = s.min_x;
  max_x = s.max_x;
  min_y = s.min_y;
  max_y = s.max_y;
}

uint64_t NextMouseRepeatUs() { return State().buttons ? State().next_repeat_us : kForever; }

void FeedPointerMove(int x, int y) { MoveTo(x, y); }

void FeedButtonDown(int button, int x, int y) {
  MouseState& s = State();
  Place(x, y);  // a press carries its own position; no separate move event
  uint64_t now = CurrentFrontEnd().NowUs();
  s.buttons |= button;
  const LastPress& last = s.last_press;
  bool double_click = last.valid && last.buttons == s.buttons && std::abs(last.x - s.x) <= kDoubleClickTolerancePx &&
                      std::abs(last.y - s.y) <= kDoubleClickTolerancePx && now - last.at_us <= kDoubleClickUs;
  s.last_press = {true, s.buttons, s.x, s.y, now};
  s.next_repeat_us = now + 8 * kTimerTickUs;
  Push({MouseEventKind::Press, s.buttons, double_click, s.x, s.y});
}

void FeedButtonUp(int button, int x, int y) {
  MouseState& s = State();
  Place(x, y);
  if (!(s.buttons & button)) return;
  s.buttons &= ~button;
  if (!s.buttons) s.next_repeat_us = kForever;
  Push({MouseEventKind::Release, s.buttons, false, s.x, s.y});
}

void UpdateMouseRepeats(uint64_t now_us) {
  MouseState& s = State();
  if (!s.buttons || now_us < s.next_repeat_us) return;
  // One pending repeat is enough: a held button is a state, not a count.
  if (s.queue.empty() || s.queue.back().kind != MouseEventKind::Repeat)
    Push({MouseEventKind::Repeat, s.buttons, false, s.x, s.y});
  s.next_repeat_us += kTimerTickUs;
  if (s.next_repeat_us <= now_us) s.next_repeat_us = now_us + kTimerTickUs;
}

}  // namespace platform
