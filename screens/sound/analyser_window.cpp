/*
 * Draws the sound level as a running trace across a window and measures time on it. Open resets
 * the scale, the zero offset and the delay; the slider commands change them, and TraceY uses the
 * scale and offset to turn a reading into a row. RunSweep blocks until a key comes and leaves the
 * duration of the last whole sweep in SweepTime. MeasureInterval scales that time by the distance
 * between two clicks, so until a whole sweep has run its result is 0.
 */
#include "screens/sound/analyser_window.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/widget_id.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/level_input.h"
#include "platform/mouse.h"
#include "platform/timing.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/message_box.h"
#include "ui/slider.h"
#include "ui/window.h"

namespace screens {
namespace {

// The trace: columns 113..591 (478 column steps), y 97..347, level 0 at 250.
constexpr int kFirstColumn = 113, kLastColumn = 591, kTraceTop = 97, kTraceBottom = 347, kZeroY = 250;
// A double, so that SweepTime / kColumnSteps keeps its fraction; in whole numbers a sweep under
// 478 hundredths would divide to 0.
constexpr double kColumnSteps = 478.0;
constexpr int kClearColour = 8, kCursorColour = 11, kTraceColour = 10;

// x comes with the window's offset already added, while dy is added here.
void Column(int colour, int x, int dy) {
  platform::SetDrawColour(colour);
  platform::DrawLine(x, dy + kTraceTop, x, dy + kTraceBottom);
}

void AddPush(core::Module& m, int x1, int y1, int x2, int y2, std::string_view caption, std::string_view id) {
  ui::AddButton(m, x1, y1, x2, y2, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, caption, id);
}

// Limits instead of wrapping: a CalWert of 255 at a factor of 0.01 is an offset of 25500, and a
// factor of 4.00 then asks for 102000 pixels, which becomes 32767.
int16_t ToInt16(int32_t v) {
  return int16_t(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Polls until a left click; MouseX then holds where it came.
void WaitForLeftClick(core::Module& m) {
  // Other events are taken and dropped; the yield comes only when no event was waiting, so a
  // backlog drains without a pause.
  for (;;) {
    const uint8_t e = m.PollEvent();
    if (e == core::event::kLeftClick) return;
    if (e == core::event::kNone) platform::IdleYield();
  }
}

}  // namespace

void AnalyserWindow::Open(core::Module& m) {
  AnalFreq = 0;
  AnalFactor = 1.0;
  CalWert = 128;
  if (!ui::OpenGreyWindow(m, kPage, 80, 109, 600, 400, "Analyzer")) return;
  ui::DrawFrame(80, 89, 600, 400, 15, 8, 7, 1, 1);
  ui::DrawFrame(110, 94, 595, 350, 0, 15, 8, 1, 1);
  ui::DrawFrame(85, 94, 106, 350, 0, 15, 8, 1, 1);
  ui::AddVSlider(m, 86, 96, 348, 5, 10, 255, 128, "Anal_CalWert");
  ui::DrawFrame(85, 355, 595, 395, 8, 15, 7, 1, 1);
  AddPush(m, 90, 360, 180, 390, "START", "StartAnalize");
  AddPush(m, 185, 360, 275, 390, "MESSEN", "Messen");
  AddPush(m, 280, 360, 370, 390, "DRUMPLAY", "");  // drawn, but nothing answers it
  AddPush(m, 500, 360, 590, 390, "SETUP", "SetAnalize");
}

// With the opening values a reading of 128 gives 250 + 128 - 128 = 250, the zero line; 255 gives
// 123, and 0 gives 378, which is held at 347.
int AnalyserWindow::TraceY(int reading) const {
  return std::clamp<int32_t>(ui::RoundReal(kZeroY + double(CalWert) - double(reading) * AnalFactor), kTraceTop,
                             kTraceBottom);
}

void AnalyserWindow::RunSweep(core::Module& m) {
  const ui::Offset d = ui::WindowOffset(m, kPage);
  platform::PointerHidden hidden;
  // An AnalFreq of 0 still gives one pass per column and 500 gives 501; a negative one gives none.
  const uint32_t delay_passes = AnalFreq < 0 ? 0u : uint32_t(AnalFreq) + 1;
  for (;;) {
    int y_prev = TraceY(platform::ReadGamePort(0, 0));
    SweepStart = platform::UnwrappedClock();
    for (int x = kFirstColumn; x <= kLastColumn; ++x) {
      platform::ChargeUs(delay_passes * platform::kDelayLoopPassCostUs);
      // The column the next segment ends in is cleared before the segment is drawn, with the
      // cursor one column further on, so the old trace vanishes just ahead of the new one.
      Column(kClearColour, d.dx + x + 1, d.dy);
      Column(kCursorColour, d.dx + x + 2, d.dy);
      const int y = TraceY(platform::ReadGamePort(0, 0));
      platform::SetDrawColour(kTraceColour);
      platform::DrawLine(d.dx + x, d.dy + y_prev, d.dx + x + 1, d.dy + y);
      y_prev = y;
      if (platform::KeyPressed()) {
        platform::ReadKey();
        return;
      }
    }
    SweepEnd = platform::UnwrappedClock();
    // Reached after a whole sweep; a key in mid-sweep returns earlier and leaves the former
    // SweepTime standing.
    SweepTime = int16_t(SweepEnd - SweepStart);
    // The loop clears from column 114 on, so column 113 is wiped here, and below it the cursor
    // left standing at 593.
    Column(kClearColour, d.dx + kFirstColumn, d.dy);
    Column(kClearColour, d.dx + kLastColumn + 2, d.dy);
    if (platform::KeyPressed()) {
      platform::ReadKey();
      return;
    }
  }
}

void AnalyserWindow::MeasureInterval(core::Module& m) {
  WaitForLeftClick(m);
  // Copied at once, because the second wait overwrites MouseX.
  const int x1 = m.MouseX;
  WaitForLeftClick(m);
  const int x2 = m.MouseX;
  if (!ui::OpenGreyWindow(m, kSettingsPage, 100, 200, 350, 300, ui::TitleLine())) return;
  ui::DrawFrame(100, 180, 350, 265, 15, 8, 7, 1, 1);
  // A sweep of 239 hundredths with clicks 100 columns apart gives 239 / 478 * 100 = 50; abs lets
  // the clicks come in either order.
  ui::ShowNumber(130, 220, 0, 3, 0, 11, "Zeit in 1/100 S: ", ui::RoundReal(SweepTime / kColumnSteps * std::abs(x2 - x1)),
                 4);
  AddPush(m, 100, 265, 350, 300, "OK", core::CloseId(kSettingsPage));
}

void AnalyserWindow::OpenSettings(core::Module& m) {
  if (!ui::OpenGreyWindow(m, kSettingsPage, 100, 200, 400, 350, ui::TitleLine())) return;
  ui::DrawFrame(100, 180, 400, 315, 15, 8, 7, 1, 1);
  ui::DrawFrame(110, 190, 390, 305, 8, 7, 15, 1, 1);
  ui::WriteText(120, 214, 0, "U(X): ");
  ui::AddHSlider(m, 170, 380, 210, 1, 10, 400, ui::RoundReal(100 * AnalFactor), "SetAnalAmplit");
  ui::WriteText(120, 244, 0, "f(X): ");
  ui::AddHSlider(m, 170, 380, 240, 50, 500, 10000, AnalFreq, "SetAnalFreq");
  AddPush(m, 100, 315, 400, 350, "OK", core::CloseId(kSettingsPage));
}

void AnalyserWindow::ChangeAmplitude(int16_t position) {
  // At a factor of 0 the offset is 0 pixels and the trace lies flat on the
  // zero line; the next change would divide by the 0, so it takes the
  // offset that was held when the factor went to 0 instead.
  const int16_t offset = AnalFactor != 0 ? ToInt16(ui::RoundReal(CalWert / AnalFactor)) : held_offset_;
  // The offset has to be worked out with the old factor, before this line. Going from 1.0 to
  // position 50 turns a CalWert of 128 into 64, so a reading of 128 still draws at 250.
  AnalFactor = position / 100.0;
  held_offset_ = offset;
  CalWert = ToInt16(ui::RoundReal(offset * AnalFactor));
}

}  // namespace screens
