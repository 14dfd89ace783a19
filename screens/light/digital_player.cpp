/*
 * Runs the lamps through the twelve steps of the current module in an endless loop, forwards or
 * backwards, while a column of marks shows which step is lit. Setup builds the window and zeroes
 * both offsets; HandleCommand then turns slider moves into new offsets, and buttons or menu
 * choices into playing, editing or closing. Play reads the module afresh at each start, so an edit
 * is heard of at the next start. It does not return to the event loop while it runs, so the
 * sliders cannot change the offsets until it has stopped.
 */
#include "screens/light/digital_player.h"

#include <string>

#include "core/widget_id.h"
#include "data/menus/QORPLAY.h"
#include "files/light_module.h"
#include "files/module_files.h"
#include "lamps/lamp_output.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "screens/light/module_editor.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/icon.h"
#include "ui/slider.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kX1 = 100, kY1 = 200, kX2 = 400, kY2 = 350;
constexpr int kOffsetRange = 500;
constexpr int kIconTrigger = 10;

// The step column: step 1 lowest, step 12 highest.
constexpr int kMarkX = 384, kMarkBottomY = 293, kMarkPitch = 7;
constexpr int kMarkIdle = 8, kMarkLit = 12;
const std::string kMark(1, char(220));  // lower half block

// 1..12 round and round, upwards or downwards.
int NextStep(int step, bool forward) {
  // Wraps at both ends: forwards 11, 12, 1 and backwards 2, 1, 12. The result stays in 1..12 only
  // if the step passed in does.
  if (forward) return step == files::kSteps ? 1 : step + 1;
  return step == 1 ? files::kSteps : step - 1;
}

constexpr int kValueX = 320, kAnValueY = 229, kAusValueY = 271, kValueWidth = 4;

}  // namespace

void DigitalPlayer::Setup() {
  CurrentPage = kPage;
  // Set before the sliders and number boxes are built, because those take these values as their
  // starting positions.
  AnZeit = 0;
  AusZeit = 0;
  if (!ui::OpenMenuWindow(*this, kPage, kX1, kY1, kX2, kY2, 11, 8, 3, 3, "Digital Player", "QORPLAY")) return;
  ui::DrawFrame(105, 310, 395, 348, 0, 15, 7, 1, 1);
  ui::AddIconButton(*this, 12, 111, 316, 0, 1, kIconTrigger, "QOR_PlayRewe");
  ui::AddIconButton(*this, 13, 168, 316, 0, 1, kIconTrigger, "QOR_PlayForw");
  ui::AddIconButton(*this, 25, 338, 316, 0, 1, kIconTrigger, "");
  ui::DrawFrame(380, 215, 395, 305, 11, 0, 3, 1, 1);
  for (int s = 1; s <= files::kSteps; ++s) DrawStepMark(s, kMarkIdle);
  ui::DrawFrame(105, 205, 375, 305, 0, 11, 15, 1, 1);
  ui::WriteText(115, 230, 0, "AN : ");
  ui::AddHSlider(*this, 155, 310, 225, 1, 10, kOffsetRange, AnZeit, "SetAnZeit");
  ui::ShowNumber(kValueX, kAnValueY, 15, 8, 0, 7, "", AnZeit, kValueWidth);
  ui::WriteText(115, 272, 0, "AUS: ");
  ui::AddHSlider(*this, 155, 310, 267, 1, 10, kOffsetRange, AusZeit, "SetAusZeit");
  ui::ShowNumber(kValueX, kAusValueY, 15, 8, 0, 7, "", AusZeit, kValueWidth);
}

void DigitalPlayer::DrawStepMark(int step, int colour) {
  const ui::Offset d = ui::WindowOffset(*this, kPage);
  // Rows count downwards on the screen, so higher steps are subtracted: step 1 lands at 293, step
  // 12 at 293 - 7 * 11 = 216, just below the frame's top edge at 215.
  ui::WriteText(d.dx + kMarkX, d.dy + kMarkBottomY - kMarkPitch * (step - 1), colour, kMark);
}

void DigitalPlayer::ShowOffset(int y, int value) {
  const ui::Offset d = ui::WindowOffset(*this, kPage);
  ui::ShowNumber(d.dx + kValueX, d.dy + y, 15, 8, 0, 7, "", value, kValueWidth);
}

void DigitalPlayer::HandleCommand(const core::WidgetId& id) {
  if (id == core::CloseId(kPage)) {
    Close();
  } else if (id == "QOR_PlayForw") {
    PlayForward();
  } else if (id == "QOR_PlayRewe") {
    PlayBackward();
  } else if (id == "SetAnZeit") {
    AnZeit = SliderPosition;
    ShowOffset(kAnValueY, AnZeit);
  } else if (id == "SetAusZeit") {
    AusZeit = SliderPosition;
    ShowOffset(kAusValueY, AusZeit);
  } else if (id == core::kMenuCommand) {
    namespace menu = menus::qorplay;
    if (MenuChoice == menu::kPlayForward) PlayForward();
    if (MenuChoice == menu::kPlayBackward) PlayBackward();
    if (MenuChoice == menu::kClosePlayer) Close();
    if (MenuChoice == menu::kEditModule) EditCurrentModule();
  }
}

// Blocking: nothing but the one mouse poll after each step is looked at, so
// a click stops playing only once that step's on and off phases are over.
// The click stays in PendingEvent for the event loop.
void DigitalPlayer::Play(Direction direction) {
  ModuleRecord = files::ReadCurrentModule();
  if (direction == Direction::Forward)
    for (int s = 1; s <= files::kSteps; ++s) DrawStepMark(s, kMarkIdle);
  platform::FlushKeyboard();
  const bool forward = direction == Direction::Forward;
  for (int s = forward ? 1 : files::kSteps;; s = NextStep(s, forward)) {
    DrawStepMark(s, kMarkLit);
    lamps::SetLamps(ModuleRecord.Pattern[s - 1]);
    // Steps count from 1 but the record's arrays from 0. A step with an on-time of 200 and AnZeit
    // at 50 stays lit for 250 ms.
    platform::DelayMs(uint32_t(ModuleRecord.OnTime[s - 1]) + uint32_t(AnZeit));
    // The lamps go dark before the off phase and before the poll, so leaving the loop after a
    // click leaves none lit.
    lamps::SetLamps(0);
    platform::DelayMs(uint32_t(ModuleRecord.OffTime[s - 1]) + uint32_t(AusZeit));
    DrawStepMark(s, kMarkIdle);
    PendingEvent = PollEvent();
    if (PendingEvent == core::event::kLeftClick) return;
  }
}

void DigitalPlayer::EditCurrentModule() {
  // Read before the editor runs, because the editor writes its result as the current module when
  // it closes and the earlier state would be gone.
  const files::LightModule before = files::ReadCurrentModule();
  core::RunModule<ModuleEditor>(ModuleEditor::Variant::CurrentModule);
  ModuleRecord = files::StoreEditedModule(before).module;
}

void DigitalPlayer::Done() {
  ClosePage(kPage);
  QuitLoop = 1;
}

}  // namespace screens
