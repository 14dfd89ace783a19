#include "screens/light/takt_player.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "core/command_table.h"
#include "core/widget_id.h"
#include "data/menus/TAKT.h"
#include "files/module_files.h"
#include "lamps/lamp_output.h"
#include "platform/keyboard.h"
#include "files/video_list.h"
#include "platform/timing.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/icon.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kIconTrigger = 10;

// The fields: label position, label, width.
struct Field {
  int x, y;
  const char* label;
  const char* id;
  int width, trigger;
};
constexpr Field kTaktPauseField{120, 224, "Zeit: ", "IO_TaktPause", 4, 10};
constexpr Field kAnZeitField{250, 224, "An Zeit: ", "IO_AnZeit", 4, 10};
constexpr Field kPlayTimeField{116, 328, "SpielZeit in 1/100 s: ", "IO_PlayTime", 10, core::event::kLeftDouble};

// Step marks in a row, step 1 leftmost.
constexpr int kMarkX0 = 114, kMarkPitch = 20, kMarkY = 300;
constexpr int kMarkIdle = 8, kMarkPlaying = 10, kMarkTapped = 12;
const std::string kMark(2, char(220));  // two lower half blocks

// Times since a mark on the clock that does not start again at midnight,
// so that a beat or a play across it still lasts what it lasted.
int32_t ClockSince(int64_t start_cs) { return int32_t(platform::UnwrappedClock() - start_cs); }

int NextStep(int step, bool forward) {
  if (forward) return step == files::kSteps ? 1 : step + 1;
  return step == 1 ? files::kSteps : step - 1;
}

}  // namespace

void TaktPlayer::Setup() {
  CurrentPage = kPage;
  SavedLamps = lamps::GetLamps();
  if (variant_ == Variant::Video) TakeOverEntry();
  if (!ui::OpenMenuWindow(*this, kPage, 100, 200, 400, 345, 11, 8, 3, 15, "PlayTakt Modul", "TAKT")) return;
  // Only a window that opened will run Done, which gives the current module
  // back; a refused one must leave the files as they were.
  if (variant_ == Variant::Video) PlayEntrySteps();
  BuildWindow();
}

// The entry the recorder left in record 0 of the working list gives the
// timing; its steps are put into the current module for the play routines.
void TaktPlayer::TakeOverEntry() {
  ModuleRecord = files::ReadCurrentModule();
  entry_ = files::ReadWorkingEntry(files::kHandOverEntry);
  MeasureFlag = 0;
  PlayTime = entry_.PlayTime;
  AnZeit = int16_t(entry_.AnZeit);  // the low 16 bits
  TaktPause = int16_t(entry_.TaktPause);
  ModuleRecord.Pattern = entry_.Pattern;
  ModuleRecord.OnTime = entry_.OnTime;
  ModuleRecord.OffTime = entry_.OffTime;
}

void TaktPlayer::PlayEntrySteps() {
  files::ParkCurrentModule();
  files::WriteCurrentModule(ModuleRecord);
}

void TaktPlayer::BuildWindow() {
  ui::DrawFrame(100, 201, 400, 345, 11, 8, 3, 1, 1);
  ui::DrawFrame(110, 211, 390, 245, 8, 11, 7, 1, 1);
  auto add = [this](const Field& f, int32_t value) {
    ui::AddNumberField(*this, f.x, f.y, 0, 11, 0, 7, f.label, f.id, value, f.width, f.trigger);
  };
  add(kTaktPauseField, TaktPause);
  add(kAnZeitField, AnZeit);
  ui::DrawFrame(110, 255, 390, 320, 8, 11, 15, 1, 1);
  add(kPlayTimeField, PlayTime);
  ui::AddIconButton(*this, 12, 134, 265, 0, 1, kIconTrigger, "QOR_PlayRewe");
  ui::AddIconButton(*this, 13, 191, 265, 0, 1, kIconTrigger, "QOR_PlayForw");
  ui::AddIconButton(*this, 25, 314, 265, 0, 1, kIconTrigger, "");
  ui::DrawFrame(128, 300, 375, 311, 15, 0, 7, 1, 1);
  for (int s = 1; s <= files::kSteps; ++s) DrawStepMark(s, kMarkIdle);
}

void TaktPlayer::DrawStepMark(int step, int colour) {
  const ui::Offset d = ui::WindowOffset(*this, kPage);
  ui::WriteText(d.dx + kMarkX0 + kMarkPitch * step, d.dy + kMarkY, colour, kMark);
}

void TaktPlayer::ShowField(int x, int y, const char* label, int32_t value, int width) {
  const ui::Offset d = ui::WindowOffset(*this, kPage);
  ui::ShowNumber(d.dx + x, d.dy + y, 0, 11, 0, 7, label, value, width);
}

void TaktPlayer::HandleCommand(const core::WidgetId& id) {
  using T = TaktPlayer;
  namespace menu = menus::takt;
  static constexpr core::Command<T> kCommands[] = {
      {core::CloseId(kPage), core::kAlways, &T::Close},
      {kTaktPauseField.id, core::kAlways, [](T& t) { t.TaktPause = ui::RoundToInt16(t.NumberResult); }},
      {kAnZeitField.id, core::kAlways,
       [](T& t) {
         t.AnZeit = ui::RoundToInt16(t.NumberResult);
         t.KeepAnZeitBelowBeat();
       }},
      {kPlayTimeField.id, core::kAlways, [](T& t) { t.PlayTime = ui::RoundReal(t.NumberResult); }},
      {"QOR_PlayForw", core::kAlways, &T::PlayForward},
      {"QOR_PlayRewe", core::kAlways, &T::PlayBackward},
      {menu::kPlayForward, core::kAlways, &T::PlayForward},
      {menu::kPlayBackward, core::kAlways, &T::PlayBackward},
      {menu::kClosePlayer, core::kAlways, &T::Close},
      {menu::kTapTempo, core::kAlways, &T::TapTempo},
      {menu::kMeasureOnOff, core::kAlways, [](T& t) { t.MeasureFlag = uint8_t(1 - t.MeasureFlag); }},
  };
  core::RunCommand(*this, kCommands, id);
}

void TaktPlayer::PlayForward() {
  Play(Direction::Forward);
  lamps::SetLamps(SavedLamps);
}

void TaktPlayer::PlayBackward() {
  Play(Direction::Backward);
  lamps::SetLamps(SavedLamps);
}

// The lamps stay on for less than a beat; a new beat period alone is not
// compared with the on part.
void TaktPlayer::KeepAnZeitBelowBeat() {
  if (AnZeit < TaktPause) return;
  AnZeit = int16_t(std::max<int>(TaktPause - 1, std::numeric_limits<int16_t>::min()));
  ShowField(kAnZeitField.x, kAnZeitField.y, kAnZeitField.label, AnZeit, kAnZeitField.width);
}

// Every beat is measured from the end of the one before, on the clock's own
// hundredths, so waiting between polls never adds up over a long play. The
// mouse is polled all the time; a left click stops at once and stays in
// PendingEvent for the event loop.
void TaktPlayer::Play(Direction direction) {
  ModuleRecord = files::ReadCurrentModule();
  const bool forward = direction == Direction::Forward;
  const int64_t play_start_cs = platform::UnwrappedClock();
  int64_t beat_start_cs = play_start_cs;
  for (int s = forward ? 1 : files::kSteps;; s = NextStep(s, forward)) {
    lamps::SetLamps(ModuleRecord.Pattern[size_t(s - 1)]);
    DrawStepMark(s, kMarkPlaying);
    const int64_t step_start_cs = platform::UnwrappedClock();
    do {
      if (StoppedByClick(s, play_start_cs)) return;
    } while (ClockSince(step_start_cs) < AnZeit);
    lamps::SetLamps(0);
    while (ClockSince(beat_start_cs) < TaktPause) {
      if (StoppedByClick(s, play_start_cs)) return;
    }
    beat_start_cs = platform::UnwrappedClock();
    DrawStepMark(s, kMarkIdle);
  }
}

bool TaktPlayer::StoppedByClick(int step, int64_t play_start_cs) {
  PendingEvent = PollEvent();
  if (PendingEvent != core::event::kLeftClick) return false;
  if (MeasureFlag == 1) {
    PlayTime = ClockSince(play_start_cs);
    ShowField(kPlayTimeField.x, kPlayTimeField.y, kPlayTimeField.label, PlayTime, kPlayTimeField.width);
  }
  lamps::SetLamps(0);
  DrawStepMark(step, kMarkIdle);
  return true;
}

// Twelve key codes; the beat is the mean of the eleven gaps between them.
// An extended key delivers two codes and so counts as two taps.
void TaktPlayer::TapTempo() {
  constexpr int kTaps = files::kSteps;
  std::array<int64_t, kTaps> tapped_cs{};
  for (int p = 1; p <= kTaps; ++p) {
    platform::ReadKey();
    tapped_cs[size_t(p - 1)] = platform::UnwrappedClock();
    DrawStepMark(p, kMarkTapped);
    if (p > 1) DrawStepMark(p - 1, kMarkIdle);
  }
  DrawStepMark(kTaps, kMarkIdle);
  int16_t total_cs = 0;
  for (int p = 2; p <= kTaps; ++p)
    total_cs = int16_t(total_cs + (tapped_cs[size_t(p - 1)] - tapped_cs[size_t(p - 2)]));
  TaktPause = int16_t(ui::RoundReal(total_cs / 11.0));
  ShowField(kTaktPauseField.x, kTaktPauseField.y, kTaktPauseField.label, TaktPause, kTaktPauseField.width);
  KeepAnZeitBelowBeat();
}

void TaktPlayer::Done() {
  if (variant_ == Variant::Video) {
    entry_.AnZeit = AnZeit;
    entry_.TaktPause = TaktPause;
    entry_.PlayTime = PlayTime;
    files::WriteWorkingEntry(files::kHandOverEntry, entry_);
    files::RestoreParkedModule();
  }
  ClosePage(kPage);
  QuitLoop = 1;
}

}  // namespace screens
