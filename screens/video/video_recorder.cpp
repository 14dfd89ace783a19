#include "screens/video/video_recorder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "core/widget_id.h"
#include "files/hand_over.h"
#include "files/module_files.h"
#include "files/saved_file_names.h"
#include "files/video_list.h"
#include "lamps/lamp_output.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/timing.h"
#include "screens/dialogs/file_dialog.h"
#include "screens/light/module_editor.h"
#include "screens/light/takt_player.h"
#include "screens/video/lcd_font.h"
#include "screens/video/module_picker.h"
#include "screens/video/segment_play.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/icon.h"
#include "ui/field.h"
#include "ui/message_box.h"
#include "ui/slider.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kQuestionIcon = 11, kMessageIcon = 11;

// Push buttons of the panel: white and dark grey bevel on grey.
constexpr int kLight = 15, kDark = 8, kFace = 7, kCaption = 0;

// The slot, closed and open.
constexpr int kClosedX1 = 100, kClosedY1 = 150, kClosedX2 = 400, kClosedY2 = 230;
constexpr int kOpenX1 = 115, kOpenY1 = 150, kOpenX2 = 385, kOpenY2 = 230;
constexpr int kMotorHz = 150, kMotorPasses = 401;

// The display: the text field, the entry-number and count fields, and the
// thirteen step markers below them.
constexpr int kTextX = 162, kTextY = 246, kTextX2 = 342, kTextY2 = 262;
// Only what fits the text field is drawn: nothing redraws the panel beyond it.
constexpr size_t kTextChars = (kTextX2 - kTextX) / kLcdCharPitch;
constexpr int kEntryX = 297, kCountX = 322, kNumberY = 223;
constexpr int kDimDot = 2;
constexpr int kMarkerY = 230, kMarkerIdle = 2, kMarkerHome = 10, kMarkerLit = 3;
const std::string kMarker(1, char(220));  // lower half block

// While a list plays the pointer is held on the stop key.
constexpr int kStopKeyX1 = 190, kStopKeyX2 = 228, kStopKeyY1 = 270, kStopKeyY2 = 285;

bool DimDotColumn(int x) { return x % 2 == 0 && x % 5 != 0; }

void DotGrid(int x1, int x2, int dx, int y1, int y2) {
  platform::PointerHidden hidden;
  for (int x = x1; x <= x2; ++x) {
    if (!DimDotColumn(x)) continue;
    for (int y = y1; y <= y2; ++y)
      if (y % 2 == 0) platform::PutPixel(x + dx, y, kDimDot);
  }
}

void Rectangle(int x1, int y1, int x2, int y2, int colour) {
  platform::PointerHidden hidden;
  platform::SetDrawColour(colour);
  platform::DrawRectangle(x1, y1, x2, y2);
}

void AddKey(core::Module& m, int x1, int y1, int x2, int y2, std::string_view caption, std::string_view id) {
  ui::AddButton(m, x1, y1, x2, y2, kLight, kDark, kFace, kCaption, 1, 0, core::kTriggerLeftAny, caption, id);
}

std::string TwoDigits(int n) {
  std::string text = std::to_string(n);
  if (n >= 0 && n <= 9) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

// ---- The command table ----------------------------------------------------

namespace {

using core::kAlways;

// What a command needs, as the table names it.
enum Needs : unsigned {
  kSlotClosed = 1,  // a video is inserted
  kSlotOpen = 2,
  kNamed = 4,       // the list in work is not "NONAME"
  kOnEntry = 8,     // the recorder stands on an entry
};

}  // namespace

bool VideoRecorder::Holds(unsigned needs) const {
  return (!(needs & kSlotClosed) || DoorOpen == 0) && (!(needs & kSlotOpen) || DoorOpen == 1) &&
         (!(needs & kNamed) || VideoName != "NONAME") && (!(needs & kOnEntry) || CurrentEntry > 0);
}

void VideoRecorder::HandleCommand(const core::WidgetId& id) {
  offset_ = ui::WindowOffset(*this, kPage);
  using R = VideoRecorder;
  // In the order they are tested. "POWER", the keys 7 to 9, the lamp slider
  // and the transport keys without a label of their own deliver commands
  // that no row answers.
  static constexpr core::Command<R> kCommands[] = {
      {core::CloseId(kPage), kAlways, &R::Close},
      {core::CloseId(3), kAlways, &R::CloseWindow},
      {core::CloseId(2), kAlways, &R::CloseSmallWindow},
      {"StartScan", kAlways, [](R& r) { r.Scans.StartScan(r); }},
      {"NextScan", kAlways, [](R& r) { r.Scans.NextScan(r); }},
      {"StopScan", kAlways, [](R& r) { r.Scans.StopScan(r); }},
      {"Edit", kSlotClosed | kNamed | kOnEntry, &R::EditEntrySteps},
      {"NewVid", kSlotClosed, &R::NewVideo},
      {"AddMod", kSlotClosed | kNamed, &R::AddModule},
      {"Change", kSlotClosed | kNamed, &R::AskExchange},
      {"DelMod", kSlotClosed | kNamed | kOnEntry, &R::AskDelete},
      {"InsMod", kSlotClosed | kNamed | kOnEntry, &R::InsertModule},
      {"EditMod", kSlotClosed | kNamed | kOnEntry, &R::EditEntryTiming},
      {"Vor", kOnEntry, &R::StepForward},
      {"Zurueck", kOnEntry, &R::StepBack},
      {"Open/Close", kAlways, &R::OpenOrClose},
      {"Load_Video", kSlotOpen, &R::InsertVideo},
      {"Taste0", kSlotOpen, &R::InsertVideo},
      {"Taste1", kAlways, &R::SaveVideo},
      {"Taste3", kSlotClosed | kNamed | kOnEntry, &R::PlayRandom},
      {"QOR_VideoPlay", kSlotClosed | kNamed | kOnEntry, &R::PlayInOrder},
      {"Taste2", kSlotClosed | kNamed | kOnEntry, &R::PlayInOrder},
      {"ScanSong", kSlotClosed, [](R& r) { r.Scans.AskVideoScan(r); }},
      {"Taste4", kAlways, [](R& r) { r.Analyser.Open(r); }},
      {"Taste5", kAlways, [](R& r) { r.Drum.Open(r, r.SavedLamps); }},
      {"Taste6", kSlotClosed, [](R& r) { r.Scans.OpenCassetteScan(r); }},
      {"StartAnalize", kAlways, [](R& r) { r.Analyser.RunSweep(r); }},
      {"SetAnalFreq", kAlways, [](R& r) { r.Analyser.SetAnalFreq(r.SliderPosition); }},
      {"SetAnalAmplit", kAlways, [](R& r) { r.Analyser.ChangeAmplitude(r.SliderPosition); }},
      {"Anal_CalWert", kAlways, [](R& r) { r.Analyser.SetCalWert(r.SliderPosition); }},
      {"Messen", kAlways, [](R& r) { r.Analyser.MeasureInterval(r); }},
      {"SetAnalize", kAlways, [](R& r) { r.Analyser.OpenSettings(r); }},
      {"ChoseMod", kAlways, [](R& r) { r.Drum.Chooser.Open(r); }},
      {"Drum_HotWert", kAlways, [](R& r) { r.Drum.SetHotWert(r); }},
      {"Drum_MinAn", kAlways, [](R& r) { r.Drum.SetMinAn(r); }},
      {"Drum_MinAus", kAlways, [](R& r) { r.Drum.SetMinAus(r); }},
      {"Drum_Start", kAlways, [](R& r) { r.Drum.Start(r); }},
      {"Blanker", kAlways, [](R& r) { r.Drum.Resume(r); }},
      {"Drum_Stop", kAlways, [](R& r) { r.Drum.Stop(r.SavedLamps); }},
      {"SetListe", kAlways, [](R& r) { r.Drum.Chooser.ShowList(r); }},
      {"CMod_OK", kAlways, [](R& r) { r.Drum.TakeChosenModule(r); }},
      {"CMod_Exit", kAlways, [](R& r) { r.Drum.LeaveChooser(r); }},
      {"Cas_Start", kAlways, [](R& r) { r.Scans.CasStart(r); }},
      {"Cas_Stop", kAlways, [](R& r) { r.Scans.CasStop(r); }},
  };
  if (core::RunCommand(*this, kCommands, id, [this](unsigned needs) { return Holds(needs); })) return;
  // The chooser's rows: "DateiWahl_" and the row's number.
  if (const int row = core::NumberAfter(id, ModuleChooser::kRowPrefix); row >= 0) Drum.Chooser.ChooseRow(*this, row);
}

// ---- The sound windows (screens/sound/) -----------------------------------------

void VideoRecorder::CloseWindow() {
  // A cassette scan listens no longer once its window is gone: its loop
  // would go on serving the panel's keys with no way to stop it.
  Scans.CasRunning = 0;
  ClosePage(3);
  CurrentPage = kPage;
  if (Scans.ScanActive) {
    LoadWorkingList();
    Scans.ScanActive = 0;
  }
}

void VideoRecorder::CloseSmallWindow() {
  ClosePage(2);
  Drum.Resume(*this);
}

// ---- The panel --------------------------------------------------------------

void VideoRecorder::Setup() {
  BlankerEnabled = 1;
  CurrentPage = kPage;
  ClearOpenHandOver();
  ClearSaveHandOver();
  VideoName = "NONAME";
  SavedLamps = lamps::GetLamps();
  CurrentEntry = 0;
  VideoList.Clear();
  offset_ = {};

  if (!ui::OpenGreyWindow(*this, kPage, 75, 150, 575, 300, "Interaktiver Videorecorder")) return;
  ui::DrawFrame(75, 130, 575, 300, 11, 8, 3, 1, 1);
  AddKey(*this, 90, 150, 140, 171, "POWER", "Power");
  ui::DrawFrame(150, 150, 350, 180, 9, 8, 1, 1, 1);
  ui::WriteCentred(*this, 150, 150, 350, 180, 0, "SONY");
  AddKey(*this, 355, 150, 370, 170, std::string(1, char(23)), "Open/Close");
  DrawDisplay();
  AddKeys();
  MotorSound();
  OpenSlotFirstTime();
  ui::AddHotArea(*this, 150, 150, 350, 180, core::event::kLeftClick, "Load_Video");
  ShowText("INPUT A VIDEO");
  AddKey(*this, 150, 270, 190, 287, ">", "QOR_VideoPlay");
  AddKey(*this, 190, 270, 230, 287, std::string(1, char(219)), std::string(1, char(219)));
  AddKey(*this, 230, 270, 270, 287, std::string(1, char(186)), "");
  AddKey(*this, 270, 270, 310, 287, "<<", "Zurueck");
  AddKey(*this, 310, 270, 350, 287, ">>", "Vor");
}

void VideoRecorder::DrawDisplay() {
  ui::DrawFrame(150, 190, 350, 269, 7, 0, 8, 1, 1);
  ui::DrawFrame(158, 243, 342, 264, 0, 7, 8, 1, 1);
  DotGrid(160, 340, 0, 245, 260);
  ui::SaveRect(kTextX, kTextY, kTextX2, kTextY2, text_background_);

  Rectangle(294, 221, 316, 239, 0);
  DotGrid(290, 310, 5, 222, 237);
  ui::SaveRect(kEntryX, kNumberY, 315, 237, entry_background_);
  LcdText(kEntryX, kNumberY, "00", entry_background_);
  Rectangle(319, 221, 341, 239, 0);
  DotGrid(320, 340, 0, 222, 237);
  // As deep as the entry field's, so that no glyph's bottom row outlives it.
  ui::SaveRect(kCountX, kNumberY, 340, 237, count_background_);
  LcdText(kCountX, kNumberY, "00", count_background_);

  for (int k = 0; k <= files::kSteps; ++k) DrawStepMarker(k, k == 0 ? kMarkerHome : kMarkerIdle);
}

void VideoRecorder::AddKeys() {
  for (int r = 0; r <= 1; ++r)
    for (int c = 0; c <= 4; ++c) {
      const int n = 5 * r + c;
      ui::AddIconButton(*this, 65 + n, 390 + 35 * c, 150 + 23 * r, 0, 1, core::kTriggerLeftAny,
                        "Taste" + std::to_string(n));
    }
  struct Key {
    int x1, y1;
    const char *caption, *id;
  };
  static constexpr Key kFunctionKeys[] = {
      {390, 196, "SCANER", "ScanSong"}, {460, 196, "CHANGE", "Change"}, {390, 219, "EDIT..", "Edit"},
      {460, 219, "NEW V.", "NewVid"},   {390, 242, "ADD M.", "AddMod"}, {460, 242, "DEL M.", "DelMod"},
      {390, 265, "INSERT", "InsMod"},   {460, 265, "SET M.", "EditMod"},
  };
  for (const Key& k : kFunctionKeys) AddKey(*this, k.x1, k.y1, k.x1 + 65, k.y1 + 17, k.caption, k.id);
  ui::AddVSlider(*this, 542, 196, 287, 1, 2, 20, 0, "SetLampe");
}

void VideoRecorder::MotorSound() {
  platform::Sound(kMotorHz);
  for (int pass = 0; pass < kMotorPasses; ++pass) platform::DelayMs(1);
  platform::NoSound();
}

void VideoRecorder::OpenSlotFirstTime() {
  ui::SaveRect(kClosedX1, kClosedY1, kClosedX2, kClosedY2, closed_slot_);
  ui::WriteCentred(*this, 150, 150, 350, 180, 1, "SONY");
  ui::DrawFrame(150, 150, 350, 180, 0, 7, 8, 1, 2);
  // The cassette sticks out over the top of the display: its face is
  // painted whole, where a fill would stop at the display's outline.
  {
    platform::PointerHidden hidden;
    platform::SetDrawColour(1);
    for (int y = 191; y <= 219; ++y) platform::DrawLine(116, y, 384, y);
  }
  ui::DrawFrame(115, 190, 385, 220, 9, 8, 1, 0, 1);
  ui::WriteCentred(*this, 115, 190, 385, 220, 0, "SONY");
  {
    platform::PointerHidden hidden;
    platform::SetDrawColour(0);
    platform::DrawLine(150, 180, 136, 189);
    platform::DrawLine(350, 180, 363, 189);
    platform::SetFillStyle(platform::FillPattern::Solid, 15);
    platform::FloodFill(200, 185, 0);
  }
  ui::SaveRect(kOpenX1, kOpenY1, kOpenX2, kOpenY2, open_slot_);
  DoorOpen = 1;
}

// ---- The display --------------------------------------------------------------

void VideoRecorder::LcdText(int x, int y, std::string_view text, const ui::Image& background) {
  ui::RestoreRect(offset_.dx + x, offset_.dy + y, background);
  DrawLcdText(offset_.dx + x, offset_.dy + y, text);
}

void VideoRecorder::LcdNumber(int n, NumberField field) {
  if (field == NumberField::Entry)
    LcdText(kEntryX, kNumberY, TwoDigits(n), entry_background_);
  else
    LcdText(kCountX, kNumberY, TwoDigits(n), count_background_);
}

void VideoRecorder::ShowText(std::string_view text) {
  LcdText(kTextX, kTextY, text.substr(0, kTextChars), text_background_);
}

void VideoRecorder::ShowEntryName() {
  if (CurrentEntry >= 1 && CurrentEntry <= VideoList.Size()) ShowText("MODUL: " + VideoList.At(CurrentEntry).Name);
}

void VideoRecorder::DrawStepMarker(int place, int colour) {
  const int x = offset_.dx + 160 + 10 * place, y = offset_.dy + kMarkerY;
  Rectangle(x - 1, y + 3, x + 8, y + 8, 0);
  ui::WriteText(x, y, colour, kMarker);
}

// The slot pictures reach into the number fields, which show what they
// showed when the picture was taken: the numbers of now go back over them.
void VideoRecorder::PutSlotPicture(int x, int y, const ui::Image& picture) {
  ui::RestoreRect(offset_.dx + x, offset_.dy + y, picture);
  LcdNumber(CurrentEntry, NumberField::Entry);
  LcdNumber(EntryCount, NumberField::Count);
}

// ---- The list -------------------------------------------------------------------

void VideoRecorder::LoadWorkingList() {
  VideoList.Assign(files::ReadWorkingList());
  EntryCount = int16_t(VideoList.Size());
  CurrentEntry = EntryCount != 0 ? 1 : 0;
  LcdNumber(CurrentEntry, NumberField::Entry);
  ShowVideoName();
  LcdNumber(EntryCount, NumberField::Count);
}

void VideoRecorder::ReloadKeepPosition() {
  VideoList.Assign(files::ReadWorkingList());
  EntryCount = int16_t(VideoList.Size());
  // Only a list changed behind the recorder's back is shorter now.
  CurrentEntry = std::min(CurrentEntry, EntryCount);
}

// ---- Commands -----------------------------------------------------------------

void VideoRecorder::OpenOrClose() {
  MotorSound();
  if (DoorOpen == 0) {
    ui::SaveRect(offset_.dx + kClosedX1, offset_.dy + kClosedY1, offset_.dx + kClosedX2, offset_.dy + kClosedY2,
                 closed_slot_);
    PutSlotPicture(kOpenX1, kOpenY1, open_slot_);
    DoorOpen = 1;
    ShowText("INPUT A VIDEO");
  } else {
    PutSlotPicture(kClosedX1, kClosedY1, closed_slot_);
    DoorOpen = 0;
    ShowVideoName();
  }
}

void VideoRecorder::InsertVideo() {
  core::RunModule<OpenDialog>(files::kVideoListFiles.mask);
  HandOverRecord = files::ReadHandOver(files::kOpenHandOverFile);
  std::string name;
  if (!ChosenList(HandOverRecord, name)) return;
  const files::SavedPairResult loaded = files::LoadVideoListFile(HandOverRecord.HandOverDir, name);
  if (!loaded.ok) {
    Report(loaded.reason);
    return;
  }
  VideoName = name;
  ui::RestoreRect(offset_.dx + kClosedX1, offset_.dy + kClosedY1, closed_slot_);
  DoorOpen = 0;
  LoadWorkingList();
}

// The working list is kept under the chosen name; the list in work keeps
// its own name.
void VideoRecorder::SaveVideo() {
  core::RunModule<SaveDialog>(files::kVideoListFiles);
  HandOverRecord = files::ReadHandOver(files::kSaveHandOverFile);
  std::string name;
  if (!ChosenList(HandOverRecord, name)) return;
  const files::SavedPairResult saved = files::SaveVideoListFile(HandOverRecord.HandOverDir, name);
  if (!saved.ok) Report(saved.reason);
}

bool VideoRecorder::ChosenList(const files::HandOverRecord& chosen, std::string& name) {
  if (chosen.HandOverName.empty()) return false;
  name = files::SavedBaseName(files::kVideoListFiles, chosen.HandOverName);
  if (!name.empty()) return true;
  Report(platform::Cp437("Ungültiger Dateiname !"));
  return false;
}

void VideoRecorder::Report(const std::string& line_cp437) {
  ui::MessageBox(*this, "OK", kMessageIcon, line_cp437, ui::TitleLine());
}

void VideoRecorder::NewVideo() {
  files::CreateEmptyWorkingList();
  VideoName = "NewVideo";
  EntryCount = 0;
  ShowVideoName();
  CurrentEntry = 0;
  VideoList.Clear();
  LcdNumber(0, NumberField::Entry);
  LcdNumber(0, NumberField::Count);
}

void VideoRecorder::AddModule() {
  core::RunModule<ModulePicker>();
  LoadWorkingList();
}

void VideoRecorder::AskExchange() {
  ui::QuestionBox(*this, "Ja", "Nein", kQuestionIcon, "Modul Austauschen ?", ui::TitleLine());
  if (DialogResult == 1) ExchangeEntry();
}

// The entry keeps its beat, on-time and play time (and the module's own
// step times) and takes the chosen module's name, number and patterns. The
// appended entry leaves the list before the exchanged one is written, so a
// run that dies between the two leaves the list as it was.
void VideoRecorder::ExchangeEntry() {
  core::RunModule<ModulePicker>();
  if (files::ReadWorkingCount() <= EntryCount) return;
  EntryBuffer = files::ReadWorkingEntry(EntryCount + 1);
  files::VideoEntry entry = files::ReadWorkingEntry(CurrentEntry);
  entry.Name = EntryBuffer.Name;
  entry.Number = EntryBuffer.Number;
  entry.Pattern = EntryBuffer.Pattern;
  files::WriteWorkingCount(EntryCount);
  files::WriteWorkingEntry(CurrentEntry, entry);
  LoadWorkingList();
}

void VideoRecorder::AskDelete() {
  ui::QuestionBox(*this, "Ja", "Nein", kQuestionIcon, platform::Cp437("Aktuelles Modul Löschen ?"),
                  ui::TitleLine());
  if (DialogResult == 1) DeleteEntry();
}

void VideoRecorder::DeleteEntry() {
  std::vector<files::VideoEntry> entries = files::ReadWorkingList();
  if (CurrentEntry > int(entries.size())) return;
  entries.erase(entries.begin() + (CurrentEntry - 1));
  files::WriteWorkingList(entries);
  VideoList.Assign(std::move(entries));
  EntryCount = int16_t(VideoList.Size());
  if (EntryCount < CurrentEntry) {
    CurrentEntry = EntryCount;
    LcdNumber(CurrentEntry, NumberField::Entry);
  }
  ShowVideoName();
  LcdNumber(EntryCount, NumberField::Count);
}

void VideoRecorder::InsertModule() {
  core::RunModule<ModulePicker>();
  InsertEntry();
}

// The entry the picker appended moves to just after the current one; the
// recorder stays on the same entry.
void VideoRecorder::InsertEntry() {
  std::vector<files::VideoEntry> entries = files::ReadWorkingList();
  if (int(entries.size()) <= EntryCount) return;
  const int n = std::min<int>(CurrentEntry, int(entries.size()) - 1);
  std::rotate(entries.begin() + n, entries.end() - 1, entries.end());
  files::WriteWorkingList(entries);
  VideoList.Assign(std::move(entries));
  EntryCount = int16_t(VideoList.Size());
  LcdNumber(EntryCount, NumberField::Count);
}

// The entry's steps go to the module editor as the current module; the
// module that was current waits in the parking slot meanwhile.
void VideoRecorder::EditEntrySteps() {
  SetupRecord = files::ReadSetupFile();
  ModuleRecord = files::ParkCurrentModule();
  EntryBuffer = files::ReadWorkingEntry(CurrentEntry);
  ModuleRecord.Reserved = files::kWorkingModuleFile;
  ModuleRecord.Number = EntryBuffer.Number;
  ModuleRecord.Name = EntryBuffer.Name;
  ModuleRecord.Pattern = EntryBuffer.Pattern;
  ModuleRecord.OnTime = EntryBuffer.OnTime;
  ModuleRecord.OffTime = EntryBuffer.OffTime;
  files::MatrixFromPatterns(ModuleRecord, SetupRecord);
  files::WriteCurrentModule(ModuleRecord);
  if (core::RunModule<ModuleEditor>(ModuleEditor::Variant::CurrentModule)) {
    ModuleRecord = files::ReadCurrentModule();
    EntryBuffer.Number = ModuleRecord.Number;
    EntryBuffer.Name = ModuleRecord.Name;
    EntryBuffer.Pattern = ModuleRecord.Pattern;
    EntryBuffer.OnTime = ModuleRecord.OnTime;
    EntryBuffer.OffTime = ModuleRecord.OffTime;
    files::WriteWorkingEntry(CurrentEntry, EntryBuffer);
  }
  files::RestoreParkedModule();
  ReloadKeepPosition();
}

// The entry travels to the takt player through the hand-over slot of the
// working list and comes back the same way with its new times.
void VideoRecorder::EditEntryTiming() {
  files::WriteWorkingEntry(files::kHandOverEntry, files::ReadWorkingEntry(CurrentEntry));
  // The player parks the current module while it plays the entry's steps;
  // a list inserted into a fresh show finds none yet.
  if (!files::HasCurrentModule()) files::WriteCurrentModule(files::NewLightModule());
  core::RunModule<TaktPlayer>(TaktPlayer::Variant::Video);
  files::WriteWorkingEntry(CurrentEntry, files::ReadWorkingEntry(files::kHandOverEntry));
  ReloadKeepPosition();
}

void VideoRecorder::StepForward() {
  CurrentEntry = CurrentEntry < EntryCount ? int16_t(CurrentEntry + 1) : int16_t(1);
  ShowEntryName();
  LcdNumber(CurrentEntry, NumberField::Entry);
}

void VideoRecorder::StepBack() {
  CurrentEntry = CurrentEntry > 1 ? int16_t(CurrentEntry - 1) : EntryCount;
  ShowEntryName();
  LcdNumber(CurrentEntry, NumberField::Entry);
}

void VideoRecorder::PlayInOrder() { Play(Order::InTurn); }
void VideoRecorder::PlayRandom() { Play(Order::Random); }

void VideoRecorder::AdvanceEntry() {
  if (CurrentEntry == EntryCount) CurrentEntry = 0;
  ++CurrentEntry;
  LcdNumber(CurrentEntry, NumberField::Entry);
}

// Each entry plays until its end time, the end times adding up from the
// start; the pointer stays on the stop key, where the stopping click lands.
void VideoRecorder::Play(Order order) {
  int64_t end_cs = platform::UnwrappedClock();
  ShowText("PLAY: " + VideoName);
  platform::SetPointerRangeX(offset_.dx + kStopKeyX1, offset_.dx + kStopKeyX2);
  platform::SetPointerRangeY(offset_.dy + kStopKeyY1, offset_.dy + kStopKeyY2);
  if (order == Order::Random) platform::Randomize();
  CurrentEntry = 0;
  for (;;) {
    if (order == Order::InTurn) {
      AdvanceEntry();
    } else {
      // The first pass leaves the head, so it moves at least once; later a
      // draw of 0 plays the same entry again.
      int moves = platform::Random(EntryCount);
      if (CurrentEntry == 0) moves = std::max(moves, 1);
      for (int i = 0; i < moves; ++i) AdvanceEntry();
    }
    const files::VideoEntry& entry = VideoList.At(CurrentEntry);
    EntryBuffer.AnZeit = entry.AnZeit;
    EntryBuffer.TaktPause = entry.TaktPause;
    EntryBuffer.PlayTime = entry.PlayTime;
    EntryBuffer.Pattern = entry.Pattern;
    end_cs += EntryBuffer.PlayTime;
    if (!PlayEntry(end_cs)) break;
  }
  ShowText("STOP: " + VideoName);
  lamps::SetLamps(SavedLamps);
  platform::SetPointerRangeX(0, 640);
  platform::SetPointerRangeY(0, 480);
}

bool VideoRecorder::PlayEntry(int64_t end_cs) {
  return PlaySegment(*this, EntryBuffer, end_cs,
                     [this](int step, bool lit) { DrawStepMarker(step, lit ? kMarkerLit : kMarkerIdle); });
}

void VideoRecorder::Done() {
  for (ui::Image* picture : {&closed_slot_, &open_slot_, &text_background_, &entry_background_, &count_background_})
    ui::FreeRect(*picture);
  VideoList.Clear();
  ClosePage(kPage);
  QuitLoop = 1;
}

}  // namespace screens
