/*
 * Times the songs on a playing tape and turns them into entries of the recorder's video list. In
 * the video scan the user's presses set the boundaries; in the cassette scan a blocking loop finds
 * them from differences between game port readings. Both keep the last boundary in LastMark,
 * measure in hundredths of a second and append through the same helper. Entries stay in memory
 * until a stop command writes them to the working list.
 */
#include "screens/sound/tape_scan.h"

#include <cstdlib>
#include <vector>

#include "files/video_list.h"
#include "platform/graphics.h"
#include "platform/level_input.h"
#include "platform/mouse.h"
#include "platform/timing.h"
#include "screens/sound/step_marker.h"
#include "screens/video/video_recorder.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kQuestionIcon = 11;
constexpr int64_t kScanLeadCs = 30, kScanPressCs = 20;
// The cassette scan's detectors: a pause ends after six pairs in a row that
// differ by 2 or more; a title ends 3 s after the first of a run of pairs
// that differ by less than 3.
constexpr int kChangeDifference = 2, kSteadyDifference = 3, kChangingPairsToEndPause = 5;
constexpr int64_t kSteadyCsToEndTitle = 300;

void AddPush(core::Module& m, int x1, int y1, int x2, int y2, std::string_view caption, std::string_view id) {
  ui::AddButton(m, x1, y1, x2, y2, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, caption, id);
}

// The heading both scan windows share with the drum window.
void DrawHeading() {
  {
    platform::PointerHidden hidden;
    platform::SetDrawColour(0);
    platform::DrawRectangle(105, 136, 345, 154);
  }
}

void DrawMarkerRow() {
  // Thirteen markers stand 10 pixels apart, from x 210 to x 330, with the first in its own colour.
  for (int k = 0; k <= 12; ++k) DrawStepMarker(210 + 10 * k, 140, k == 0 ? 10 : 2);
}

void AppendScanEntry(VideoRecorder& r, const char* name, int32_t play_time_cs) {
  files::VideoEntry e;
  e.Name = name;
  e.Number = 0;
  e.AnZeit = 25;
  e.TaktPause = 44;
  e.PlayTime = play_time_cs;
  r.VideoList.Append(e);
}

}  // namespace

// EntryCount is left alone here, so a caller that empties the list must set it as well.
void ClearWorkingList(VideoRecorder& r) {
  files::CreateEmptyWorkingList();
  r.VideoName = "NewVideo";
  r.VideoList.Clear();
}

void SaveWorkingList(VideoRecorder& r) {
  std::vector<files::VideoEntry> entries;
  // Entries count from 1. The loop stops at the smaller of EntryCount and the list's size, so a
  // count that runs ahead never reads past the list.
  for (int k = 1; k <= r.EntryCount && k <= r.VideoList.Size(); ++k) entries.push_back(r.VideoList.At(k));
  files::WriteWorkingList(entries);
}

// ---- The video scan ------------------------------------------------------------

void TapeScans::AskVideoScan(VideoRecorder& r) {
  ui::QuestionBox(r, "Ja", "Nein", kQuestionIcon, "Neuen Song scanen ?", ui::TitleLine());
  if (r.DialogResult != 1) return;
  r.EntryCount = 0;
  r.CurrentEntry = 0;
  // Zero keeps NEXT and STOP without effect until START sets a time.
  ScanStart = 0;
  r.HandleCommand("NewVid");
  if (!ui::OpenGreyWindow(r, kPage, 100, 150, 350, 300, ui::TitleLine())) return;
  ui::DrawFrame(100, 130, 350, 260, 15, 8, 7, 1, 1);
  DrawHeading();
  ui::WriteText(110, 142, 0, "ANALYSER:");
  DrawMarkerRow();
  ui::ShowText(110, 170, 15, 3, 0, 11, "Video Name: ", r.VideoName, 10);
  ui::ShowNumber(110, 190, 15, 3, 0, 11, "Modul Zahl: ", r.EntryCount, 4);
  ui::ShowNumber(110, 210, 15, 3, 0, 11, "Modul Num.: ", r.CurrentEntry, 4);
  ui::ShowNumber(110, 230, 15, 3, 0, 11, "Zeit: ", 44, 4);
  ui::ShowNumber(220, 230, 15, 3, 0, 11, "AnZeit: ", 10, 4);
  AddPush(r, 100, 260, 183, 300, "START", "StartScan");
  AddPush(r, 183, 260, 266, 300, "NEXT", "NextScan");
  AddPush(r, 266, 260, 350, 300, "STOP", "StopScan");
}

void TapeScans::ShowScanCounts(VideoRecorder& r) {
  const ui::Offset d = ui::WindowOffset(r, kPage);
  ui::ShowNumber(d.dx + 110, d.dy + 190, 15, 3, 0, 11, "Modul Zahl: ", r.EntryCount, 4);
  // The newest entry is also the current one, so both fields show the same count.
  ui::ShowNumber(d.dx + 110, d.dy + 210, 15, 3, 0, 11, "Modul Num.: ", r.EntryCount, 4);
}

void TapeScans::StartScan(VideoRecorder& r) {
  ScanActive = 1;
  // The first press comes a moment after the song began.
  ScanStart = platform::UnwrappedClock() + kScanLeadCs;
  LastMark = ScanStart;
  if (r.EntryCount > 0) ClearWorkingList(r);
  r.VideoList.Clear();
  r.EntryCount = 1;
  ShowScanCounts(r);
  // The entry starts with length 0 and gets its real one when NEXT or STOP closes it.
  AppendScanEntry(r, "SCANVID", 0);
}

void TapeScans::NextScan(VideoRecorder& r) {
  if (ScanStart == 0 || r.VideoList.Empty()) return;
  // The press is set back by 20 cs: with the mark at 1000 and a press at 1520 the entry lasts 1500
  // - 1000 = 500 cs. The next entry is timed from the press itself.
  r.VideoList.At(r.VideoList.Size()).PlayTime = int32_t((platform::UnwrappedClock() - kScanPressCs) - LastMark);
  LastMark = platform::UnwrappedClock();
  if (r.EntryCount >= files::kMaxListEntries) return;
  ++r.EntryCount;
  ShowScanCounts(r);
  AppendScanEntry(r, "SCANVID", 0);
}

void TapeScans::StopScan(VideoRecorder& r) {
  // ScanStart returns to 0 at the end, so a second STOP neither changes the last length nor saves
  // again.
  if (ScanStart == 0 || r.VideoList.Empty()) return;
  r.VideoList.At(r.VideoList.Size()).PlayTime = int32_t((platform::UnwrappedClock() - kScanPressCs) - LastMark);
  SaveWorkingList(r);
  ScanStart = 0;
}

// ---- The cassette scan ---------------------------------------------------------

void TapeScans::OpenCassetteScan(VideoRecorder& r) {
  r.CurrentEntry = 0;
  r.HandleCommand("NewVid");
  CasRunning = 0;
  if (!ui::OpenGreyWindow(r, kPage, 100, 150, 350, 330, "Scan-Casette-Time")) return;
  ui::DrawFrame(100, 130, 350, 295, 15, 8, 7, 1, 1);
  ui::DrawFrame(105, 159, 345, 215, 8, 7, 15, 1, 1);
  ui::DrawFrame(105, 220, 345, 290, 8, 7, 15, 1, 1);
  DrawHeading();
  ui::DrawFrame(105, 136, 345, 154, 15, 8, 7, 1, 1);
  ui::WriteText(110, 142, 0, "ANALYSER:");
  DrawMarkerRow();
  ui::ShowText(120, 173, 0, 3, 0, 11, "Video Name : ", "Empty", 10);
  ui::ShowText(120, 193, 0, 3, 0, 11, "Modul Name : ", "Empty", 10);
  ui::ShowNumber(120, 230, 0, 3, 0, 11, "Modul Nr.  : ", 0, 8);
  ui::ShowNumber(120, 250, 0, 3, 0, 11, "Time(Titel): ", 0, 6);
  ui::ShowNumber(120, 270, 0, 3, 0, 11, "Time(Pause): ", 0, 6);
  AddPush(r, 100, 295, 183, 330, "START", "Cas_Start");
  AddPush(r, 183, 295, 266, 330, "PAUSE", "");
  AddPush(r, 266, 295, 350, 330, "STOP", "Cas_Stop");
}

void TapeScans::ShowCassetteText(VideoRecorder& r, int y, const char* label, const std::string& text) {
  const ui::Offset d = ui::WindowOffset(r, kPage);
  ui::ShowText(d.dx + 120, d.dy + y, 0, 3, 0, 11, label, text, 10);
}

void TapeScans::ShowCassetteNumber(VideoRecorder& r, int y, const char* label, int32_t value, int width) {
  const ui::Offset d = ui::WindowOffset(r, kPage);
  ui::ShowNumber(d.dx + 120, d.dy + y, 0, 3, 0, 11, label, value, width);
}

// This call returns only when the scan has ended, because RunCassetteScan keeps control while it
// listens.
void TapeScans::CasStart(VideoRecorder& r) {
  if (r.EntryCount > 0) ClearWorkingList(r);
  r.VideoList.Clear();
  r.EntryCount = 0;
  ScanActive = 1;
  ShowCassetteText(r, 173, "Video Name : ", r.VideoName);
  ShowCassetteText(r, 193, "Modul Name : ", "Empty");
  ShowCassetteNumber(r, 230, "Modul Nr.  : ", r.EntryCount, 8);
  ShowCassetteNumber(r, 250, "Time(Titel): ", 0, 6);
  ShowCassetteNumber(r, 270, "Time(Pause): ", 0, 6);
  // Zero makes RunCassetteScan begin with the pause before the first title.
  CasRunning = 0;
  RunCassetteScan(r);
}

// Only finished entries are saved. The title or pause still being timed is dropped, since the scan
// loop returns before CountEntry once CasRunning is 0.
void TapeScans::CasStop(VideoRecorder& r) {
  CasRunning = 0;
  SaveWorkingList(r);
}

// The measure is how far two readings taken back to back lie apart, not the level itself.
bool TapeScans::TakePair(VideoRecorder& r, int& difference) {
  const int first = platform::ReadGamePort(0, 0);
  const int second = platform::ReadGamePort(0, 0);
  difference = std::abs(first - second);
  r.PendingEvent = r.PollEvent();
  // The scan holds control between pairs, so clicks have to be passed to the buttons here, or STOP
  // could not end it.
  if (r.PendingEvent == core::event::kLeftClick || r.PendingEvent == core::event::kLeftDouble || CasRunning == 0)
    ui::ClickButton(r, r.PendingEvent);
  if (CasRunning != 0) return true;
  // The click has been dealt with, so no event is left pending.
  r.PendingEvent = 0;
  return false;
}

bool TapeScans::WaitForSound(VideoRecorder& r, int& counter) {
  int difference = 0;
  // Differences of 2, 4, 3, 2, 5, 2 bring the counter from 0 to 6 and end the wait; a single 1
  // among them starts the count again.
  while (counter <= kChangingPairsToEndPause) {
    if (!TakePair(r, difference)) return false;
    counter = difference >= kChangeDifference ? counter + 1 : 0;
  }
  return true;
}

void TapeScans::CountEntry(VideoRecorder& r, const char* name, int32_t length_cs) {
  // At the limit the entry is dropped without a message and the scan goes on. Otherwise the count
  // and the list grow together, which SaveWorkingList relies on.
  if (r.EntryCount >= files::kMaxListEntries) return;
  ++r.EntryCount;
  ShowCassetteNumber(r, 230, "Modul Nr.  : ", r.EntryCount, 8);
  AppendScanEntry(r, name, length_cs);
}

// For a pause after a title, since is the moment the quiet began, so the 3 s spent recognising it
// are part of its length. The end is taken after the sixth changing pair.
bool TapeScans::RunPause(VideoRecorder& r, int& counter, int64_t since) {
  ShowCassetteText(r, 193, "Modul Name : ", "Pause");
  if (!WaitForSound(r, counter)) return false;
  const int64_t t = platform::UnwrappedClock();
  const int32_t length_cs = int32_t(t - since);
  ShowCassetteNumber(r, 270, "Time(Pause): ", length_cs, 6);
  CountEntry(r, "PAUSE", length_cs);
  LastMark = t;
  return true;
}

void TapeScans::RunCassetteScan(VideoRecorder& r) {
  int counter = 0;
  int title = 0;
  if (CasRunning != 1) {
    CasRunning = 1;
    if (!RunPause(r, counter, platform::UnwrappedClock())) return;
  }
  while (CasRunning == 1) {
    ++title;
    ShowCassetteText(r, 193, "Modul Name : ", "Titel" + std::to_string(title));
    // The title lasts until the first of a run of steady pairs that goes on
    // for more than 3 s. The counter goes on from the pause before, so the
    // title's quiet is timed only after a changing pair.
    int64_t quiet_start = LastMark;
    int difference = 0;
    do {
      if (!TakePair(r, difference)) return;
      // The limits differ on purpose of state: a difference of 2 helps to end a pause, but within
      // a title it still counts as steady.
      if (difference < kSteadyDifference) {
        if (counter == 0) quiet_start = platform::UnwrappedClock();
        ++counter;
      } else {
        counter = 0;
      }
    } while (platform::UnwrappedClock() - quiet_start <= kSteadyCsToEndTitle);
    // With the title begun at 1000 and the quiet at 19000, the loop ends just after 19300, yet the
    // length is 18000 cs. The 3 s go to the pause, which is timed from 19000.
    const int32_t length_cs = int32_t(quiet_start - LastMark);
    ShowCassetteNumber(r, 250, "Time(Titel): ", length_cs, 6);
    CountEntry(r, "Titel", length_cs);
    LastMark = quiet_start;

    // The steady pairs have driven the counter up. Unless it is cleared, WaitForSound could return
    // at once and give a pause no longer than its detection.
    counter = 0;
    if (!RunPause(r, counter, LastMark)) return;
    r.PendingEvent = r.PollEvent();
  }
}

}  // namespace screens
