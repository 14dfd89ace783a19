/*
 * Creates sliders, draws them and turns clicks into new positions. Adding a slider saves the track
 * under the thumb and a picture of the thumb; MoveThumb later works with these two images alone. A
 * click goes through ClickSlider to Deliver, which limits the position, moves the thumb, sets
 * SliderPosition and calls the command handler. That handler may free the slider, so the pointer
 * must be checked against the page's lists before it is used again.
 */
#include "ui/slider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/mouse.h"
#include "ui/button.h"
#include "ui/draw.h"

namespace ui {
namespace {

// Side length of the two end buttons and of the thumb; the 54 in ThumbOffset is three times this
// and has to change with it.
constexpr int kButtonPx = 18;

// Right and bottom edges are excluded, so neighbouring areas that share an edge never both claim a
// click.
bool Inside(int x1, int y1, int x2, int y2, int x, int y) { return x1 <= x && x < x2 && y1 <= y && y < y2; }
bool Inside(const core::Rect& r, int x, int y) { return Inside(r.x1, r.y1, r.x2, r.y2, x, y); }

// Limits instead of wrapping: 40000 becomes 32767, where a bare cast would turn negative.
int16_t ClampToInt16(int v) {
  return int16_t(std::clamp<int>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Positions run 0..Range whatever a screen or a click asks for.
void SetPosition(core::Slider& s, int position) {
  // With Range 100, a request for 130 gives 100 and one for -5 gives 0. A negative Range counts as
  // 0, which keeps the clamp's bounds in order.
  s.Position = int16_t(std::clamp<int>(position, 0, std::max<int>(s.Range, 0)));
}

// Thumb offsets count from the end of the minus button, hence the added button size.
core::Rect ThumbRect(const core::Slider& s) {
  const int p = ThumbOffset(s);
  if (s.Vertical) {
    const int top = s.Whole.y1 + kButtonPx + p;
    return {s.Whole.x1, int16_t(top), s.Whole.x2, int16_t(top + kButtonPx)};
  }
  const int left = s.Whole.x1 + kButtonPx + p;
  return {int16_t(left), s.Whole.y1, int16_t(left + kButtonPx), s.Whole.y2};
}

// Empty when the thumb stands at the minus end, as both edges then coincide.
bool InTrackBefore(const core::Slider& s, int x, int y) {
  if (s.Vertical) return Inside(s.Whole.x1, s.MinusButton.y2, s.Whole.x2, s.Thumb.y1, x, y);
  return Inside(s.MinusButton.x2, s.Whole.y1, s.Thumb.x1, s.Whole.y2, x, y);
}

bool InTrackAfter(const core::Slider& s, int x, int y) {
  if (s.Vertical) return Inside(s.Whole.x1, s.Thumb.y2, s.Whole.x2, s.PlusButton.y1, x, y);
  return Inside(s.Thumb.x2, s.Whole.y1, s.PlusButton.x1, s.Whole.y2, x, y);
}

// Puts the track back where the thumb was and the thumb where Position
// says; the track under the new place is kept for the next move.
void MoveThumb(core::Slider& s) {
  platform::HidePointer();
  if (s.UnderThumb.allocated()) {
    // Uses the old thumb rectangle, so it must run before Thumb is recomputed below.
    RestoreRect(s.Thumb.x1, s.Thumb.y1, s.UnderThumb);
    FreeRect(s.UnderThumb);
  }
  s.Thumb = ThumbRect(s);
  // The bare track has to be saved before the thumb is painted over it; otherwise the next move
  // would leave a copy of the thumb behind.
  SaveRect(s.Thumb.x1, s.Thumb.y1, s.Thumb.x2, s.Thumb.y2, s.UnderThumb);
  RestoreRect(s.Thumb.x1, s.Thumb.y1, s.ThumbImage);
  platform::ShowPointer();
}

// Order matters: first the track is saved, then the thumb drawn, then its picture taken. Callers
// hide the pointer beforehand so that it does not end up in either image.
void DrawThumbFirstTime(core::Slider& s) {
  s.Thumb = ThumbRect(s);
  const core::Rect& t = s.Thumb;
  SaveRect(t.x1, t.y1, t.x2, t.y2, s.UnderThumb);
  DrawFrame(t.x1, t.y1, t.x2, t.y2, 15, 8, 7, 1, 1);
  SaveRect(t.x1, t.y1, t.x2, t.y2, s.ThumbImage);
}

std::unique_ptr<core::Slider> NewSlider(bool vertical, core::Rect whole, int step, int page_step, int range,
                                        int position, std::string_view id) {
  auto s = std::make_unique<core::Slider>();
  s->Vertical = vertical;
  s->Whole = whole;
  s->Step = ClampToInt16(step);
  s->PageStep = ClampToInt16(page_step);
  s->Range = ClampToInt16(range);
  // Range must be set already, because the position is limited against it.
  SetPosition(*s, position);
  s->Id = std::string(id);
  return s;
}

// Blocks until the mouse button is released, and only then does the caller deliver the step.
void PressButton(core::Module& m, const core::Rect& r) {
  DrawButtonBevel(r.x1, r.y1, r.x2, r.y2, 1, 1);
  m.WaitForRelease();
  DrawButtonBevel(r.x1, r.y1, r.x2, r.y2, 0, 1);
}

// A handler may have closed the page and with it the slider.
bool StillListed(core::Module& m, const core::Slider* s) {
  // Compares addresses only and never reads through s, which may already be freed. A slider on a
  // page that is no longer current counts as gone too.
  const core::Page& page = m.Pages[m.CurrentPage];
  auto is = [&](const auto& r) { return r.get() == s; };
  return std::any_of(page.VSliders.begin(), page.VSliders.end(), is) ||
         std::any_of(page.HSliders.begin(), page.HSliders.end(), is);
}

// The position and the thumb are up to date before the handler runs, so it can read SliderPosition
// at once. After HandleCommand, s may dangle and must not be touched.
void Deliver(core::Module& m, core::Slider& s, int position) {
  SetPosition(s, position);
  MoveThumb(s);
  m.SliderPosition = s.Position;
  const core::WidgetId id = s.Id;  // the handler may free the slider
  m.HandleCommand(id);
}

}  // namespace

int ThumbOffset(const core::Slider& s) {
  // Avoids dividing by zero when there is nothing to scroll.
  if (s.Range <= 0) return 0;
  const int length = s.Vertical ? s.Whole.y2 - s.Whole.y1 : s.Whole.x2 - s.Whole.x1;
  // The thumb can travel the length less both buttons and itself: length 254, Range 100 and
  // Position 25 give 200 / 100 * 25 = 50 pixels.
  return int(std::nearbyint(double(length - 54) / double(s.Range) * double(s.Position)));
}

void AddVSlider(core::Module& m, int x, int y1, int y2, int step, int page_step, int range, int position,
                std::string_view id) {
  auto s = NewSlider(true, {int16_t(x), int16_t(y1), int16_t(x + kButtonPx), int16_t(y2)}, step, page_step, range,
                     position, id);
  s->MinusButton = {int16_t(x), int16_t(y1), int16_t(x + kButtonPx), int16_t(y1 + kButtonPx)};
  s->PlusButton = {int16_t(x), int16_t(y2 - kButtonPx), int16_t(x + kButtonPx), int16_t(y2)};

  platform::HidePointer();
  FillPanel(x, y1, x + kButtonPx, y2, 0, 7, 1);
  DrawDialogButton(x, y1, x + kButtonPx, y1 + kButtonPx, 0, 1, "-");
  DrawDialogButton(x, y2 - kButtonPx, x + kButtonPx, y2, 0, 1, "+");
  DrawFrame(x, y1 + kButtonPx, x + kButtonPx, y2 - kButtonPx, 0, 7, 8, 1, 1);
  DrawThumbFirstTime(*s);
  platform::ShowPointer();

  // The module keeps a plain pointer while the page's list owns the slider. Moving the unique_ptr
  // does not change the address, but the pointer has to be taken before the move empties s.
  m.NewVSlider = s.get();
  m.Pages[m.CurrentPage].VSliders.push_back(std::move(s));
}

void AddHSlider(core::Module& m, int x1, int x2, int y, int step, int page_step, int range, int position,
                std::string_view id) {
  auto s = NewSlider(false, {int16_t(x1), int16_t(y), int16_t(x2), int16_t(y + kButtonPx)}, step, page_step, range,
                     position, id);
  s->MinusButton = {int16_t(x1), int16_t(y), int16_t(x1 + kButtonPx), int16_t(y + kButtonPx)};
  s->PlusButton = {int16_t(x2 - kButtonPx), int16_t(y), int16_t(x2), int16_t(y + kButtonPx)};

  platform::HidePointer();
  DrawDialogButton(x1, y, x1 + kButtonPx, y + kButtonPx, 0, 1, "-");
  DrawDialogButton(x2 - kButtonPx, y, x2, y + kButtonPx, 0, 1, "+");
  DrawFrame(x1 + kButtonPx + 1, y, x2 - kButtonPx, y + kButtonPx, 0, 7, 8, 1, 1);
  DrawThumbFirstTime(*s);
  platform::ShowPointer();

  // Taken before the move, as for the vertical slider; the page's list is the owner.
  m.NewHSlider = s.get();
  m.Pages[m.CurrentPage].HSliders.push_back(std::move(s));
}

void SetSlider(core::Module& m, int range, int position, std::string_view id) {
  core::Page& page = m.Pages[m.CurrentPage];
  for (auto* list : {&page.VSliders, &page.HSliders}) {
    for (auto& s : *list) {
      if (s->Id != id) continue;
      // The new range comes first, so that the position is limited by it and not by the old one.
      // The loop does not stop at the first match, so sliders sharing an id stay in step.
      s->Range = ClampToInt16(range);
      SetPosition(*s, position);
      MoveThumb(*s);
    }
  }
}

// Changes nothing and only classifies. A point on the thumb itself gives None, as does one outside
// the slider.
SliderArea SliderAreaAt(const core::Slider& s, int x, int y) {
  if (Inside(s.MinusButton, x, y)) return SliderArea::Minus;
  if (InTrackBefore(s, x, y)) return SliderArea::TrackBefore;
  if (InTrackAfter(s, x, y)) return SliderArea::TrackAfter;
  if (Inside(s.PlusButton, x, y)) return SliderArea::Plus;
  return SliderArea::None;
}

bool ClickSlider(core::Module& m, core::Slider& s) {
  bool delivered = false;
  core::Slider* const slider = &s;

  if (Inside(slider->MinusButton, m.MouseX, m.MouseY)) {
    PressButton(m, slider->MinusButton);
    // The sum is done in int and limited afterwards: Position 3 with Step 5 gives -2, then 0. The
    // handler is called even if the position did not change.
    Deliver(m, *slider, slider->Position - slider->Step);
    delivered = true;
    // The remaining tests read the slider again, so they may run only while it still exists.
    if (!StillListed(m, slider)) return true;
  }
  if (InTrackBefore(*slider, m.MouseX, m.MouseY)) {
    Deliver(m, *slider, slider->Position - slider->PageStep);
    delivered = true;
    // The thumb now lies elsewhere; this click must not hit it again.
    m.MouseX = m.MouseY = -1;
    if (!StillListed(m, slider)) return true;
  }
  if (InTrackAfter(*slider, m.MouseX, m.MouseY)) {
    Deliver(m, *slider, slider->Position + slider->PageStep);
    delivered = true;
    if (!StillListed(m, slider)) return true;
  }
  // No check follows this last delivery, because the slider is not used after it.
  if (Inside(slider->PlusButton, m.MouseX, m.MouseY)) {
    PressButton(m, slider->PlusButton);
    Deliver(m, *slider, slider->Position + slider->Step);
    delivered = true;
  }
  return delivered;
}

}  // namespace ui
