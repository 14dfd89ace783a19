/*
 * Runs modal one- and two-button boxes and provides the wait for a mouse event. QuestionBox and
 * MessageBox only lay out their buttons; RunBox saves the background, draws, loops until
 * DialogResult is set or a key is pressed, and restores the screen. The calls block, and the
 * answer is read from DialogResult afterwards.
 */
#include "ui/message_box.h"

#include <array>
#include <span>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/speaker.h"
#include "platform/timing.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/icon.h"

namespace ui {
namespace {

// The caption is only a view, so its text must outlive the box; this holds because RunBox finishes
// before the caller's arguments go away.
struct BoxButton {
  int x1, y1, x2, y2;
  std::string_view caption;
};

// Blocks for 600 ms in all: 100 + 50 + 100 + 50 + 300.
void Beep() {
  platform::Sound(1000);
  platform::DelayMs(100);
  platform::NoSound();
  platform::DelayMs(50);
  platform::Sound(1010);
  platform::DelayMs(100);
  platform::NoSound();
  platform::DelayMs(50);
  platform::Sound(1010);
  platform::DelayMs(300);
  platform::NoSound();
}

void DrawButton(const BoxButton& b, int pressed) { DrawDialogButton(b.x1, b.y1, b.x2, b.y2, pressed, 2, b.caption); }

// The whole life of a box with one or two buttons; a key chooses the last.
void RunBox(core::Module& m, std::span<const BoxButton> buttons, int icon, std::string_view line1,
            std::string_view line2) {
  Beep();
  // Zero means unanswered and keeps the loop below running, so an old answer must be cleared
  // first.
  m.DialogResult = 0;
  SaveBoxBackground(m, 150, 170, 490, 270);

  DrawFrame(150, 170, 490, 270, 13, 0, 5, 1, 2);
  DrawFrame(155, 175, 211, 225, 0, 13, 11, 1, 2);
  DrawIcon(158, 180, icon);
  DrawFrame(216, 175, 485, 225, 0, 13, 15, 1, 2);
  DrawFrame(155, 230, 485, 265, 0, 13, 11, 1, 2);
  WriteCentred(m, 210, 175, 485, 200, 0, line1);
  WriteCentred(m, 210, 200, 485, 225, 0, line2);
  for (const BoxButton& b : buttons) DrawButton(b, 0);

  // Keys and clicks made before the box was fully drawn must not answer it.
  platform::FlushKeyboard();
  platform::ResetEvents();
  while (m.DialogResult == 0 && !platform::KeyPressed()) {
    uint8_t event = m.PollEvent();
    if (event == core::event::kNone) {
      platform::IdleYield();
      continue;
    }
    if (event != core::event::kLeftClick) continue;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const BoxButton& b = buttons[i];
      m.HitTest(b.x1, b.y1, b.x2, b.y2);
      if (!m.HitFlag) continue;
      DrawButton(b, 1);
      // The click is already decided at the press: letting go outside the button still chooses it.
      WaitMouseEvent(m, core::event::kReleased);
      DrawButton(b, 0);
      m.DialogResult = int16_t(i + 1);
      break;
    }
  }
  // A button already chosen by a click stands; a key only answers an open
  // question.
  if (m.DialogResult == 0) {
    // The last button is shown pressed for 200 ms, so a key gives the same visible feedback as a
    // click.
    const BoxButton& last = buttons.back();
    DrawButton(last, 1);
    platform::DelayMs(200);
    DrawButton(last, 0);
    m.DialogResult = int16_t(buttons.size());
  }
  // Removes the key that answered the box, so the page underneath does not receive it.
  platform::FlushKeyboard();

  RestoreBoxBackground(m, 150, 170);
}

}  // namespace

void QuestionBox(core::Module& m, std::string_view first, std::string_view second, int icon, std::string_view line1,
                 std::string_view line2) {
  const std::array<BoxButton, 2> buttons{{{192, 240, 288, 260, first}, {360, 240, 448, 260, second}}};
  RunBox(m, buttons, icon, line1, line2);
}

void MessageBox(core::Module& m, std::string_view caption, int icon, std::string_view line1, std::string_view line2) {
  const std::array<BoxButton, 1> buttons{{{272, 240, 368, 260, caption}}};
  RunBox(m, buttons, icon, line1, line2);
}

void WaitMouseEvent(core::Module& m, int kind) {
  // Events queued before the call do not count; only what happens from now on can end the wait,
  // apart from the release case below.
  platform::ResetEvents();
  for (;;) {
    // A release that came before the queue was emptied is gone from it; with
    // no button held any more, waiting for it would never end.
    if (kind == core::event::kReleased) {
      int x = 0, y = 0, buttons = 0;
      // The button state is asked again on each pass, so a release is noticed even if its event
      // never arrives.
      platform::GetPointerState(x, y, buttons);
      if (buttons == 0) {
        m.MouseX = int16_t(x);
        m.MouseY = int16_t(y);
        break;
      }
    }
    uint8_t event = m.PollEvent();
    if (event == kind) break;
    if (event == core::event::kNone) platform::IdleYield();
  }
  platform::Sound(500);
  platform::DelayMs(10);
  platform::NoSound();
}

std::string_view TitleLine() { return "ORVALUX V 1.1"; }

}  // namespace ui
