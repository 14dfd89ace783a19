/*
 * Steps the lamps through the current module's patterns on loud sounds and charts the level
 * meanwhile. Start and Scan calibrate the level table and then enter RunDrumLoop, which blocks
 * until the pointer moves or a button goes down. DrumRunning outlives the loop, so a blanker
 * command or the chooser's closing command starts it again until Stop clears the flag. Inside the
 * loop each full sum goes to the chart and then to ApplyDrumRule, whose answer moves the step, the
 * marker and the lamps.
 */
#include "screens/sound/drum_player.h"

#include <algorithm>
#include <cstdlib>

#include "core/widget_id.h"
#include "files/module_files.h"
#include "lamps/lamp_output.h"
#include "platform/graphics.h"
#include "platform/level_input.h"
#include "platform/mouse.h"
#include "screens/sound/drum_rule.h"
#include "screens/sound/step_marker.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"

namespace screens {
namespace {

constexpr int kPage = 3;
constexpr int kFieldText = 0, kFieldBox = 3, kFieldLight = 0, kFieldDark = 11, kFieldWidth = 2;
constexpr int kNameX = 381, kNameY = 235, kNameWidth = 10;

// The level chart: columns 107..348 between the top and the baseline; the
// reference line marks a level of 100.
constexpr int kChartLeft = 107, kChartRight = 348, kChartTop = 137, kChartBase = 262, kReferenceY = 217;
// A level of 100 rises 45 pixels from the baseline, 262 - 45 = 217, which is kReferenceY; the
// highest level, 255, rises 115 and ends at 147, still below the top. A change here has to move
// the reference line too.
constexpr double kChartPxPerLevel = 0.45;
constexpr int kBeatColour = 12, kTraceColour = 10, kCursorColour = 11;

// The beat marker column: place p (1..12) at y 130 + 10p.
constexpr int kMarkerX = 361, kMarkerY0 = 130, kMarkerPitch = 10;
constexpr int kMarkerIdle = 2, kMarkerLit = 10;

// The pointer may wander this far on either axis before the drum stops.
constexpr int kPointerSlackPx = 5;

void Line(int colour, int x1, int y1, int x2, int y2) {
  platform::PointerHidden hidden;
  platform::SetDrawColour(colour);
  platform::DrawLine(x1, y1, x2, y2);
}

void AddPush(core::Module& m, int x1, int y1, int x2, int y2, std::string_view caption, std::string_view id) {
  ui::AddButton(m, x1, y1, x2, y2, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, caption, id);
}

}  // namespace

void DrumPlayer::Setup() {
  CurrentPage = kPage;
  BlankerEnabled = 1;
  Chooser.ChooserCount = files::ReadModuleCount();
  ModuleRecord = files::ReadCurrentModule();
  // Taken before the drum touches the lamps; Stop and the closing of the page put this value back.
  SavedLamps = lamps::GetLamps();
  if (!ui::OpenGreyWindow(*this, kPage, 100, 150, 500, 300, "Scan-Casette-Time")) return;
  ui::DrawFrame(100, 130, 355, 270, 15, 8, 7, 1, 1);
  ui::DrawFrame(355, 130, 374, 270, 15, 8, 7, 1, 1);
  ui::DrawFrame(374, 130, 500, 300, 15, 8, 7, 1, 1);
  ui::DrawFrame(379, 135, 495, 266, 8, 15, 7, 1, 1);
  auto field = [this](int y, const char* label, const char* id, int value) {
    ui::AddNumberField(*this, 385, y, kFieldText, kFieldBox, kFieldLight, kFieldDark, label, id, value, kFieldWidth,
                       core::kTriggerLeftAny);
  };
  field(150, "AnZeit : ", "AnZeit", MinAn);
  field(175, "AusZeit: ", "AusZeit", MinAus);
  field(200, "HotWert: ", "HotWert", HotWert);
  ShowModuleName();
  AddPush(*this, 474, 231, 489, 247, std::string(1, char(23)), "ChoseMod");
  ui::DrawFrame(379, 271, 495, 295, 8, 15, 7, 1, 1);
  // Sends a command of the cassette scan, which this screen does not have.
  AddPush(*this, 381, 273, 493, 293, "SETUP", "Cas_Start");
  ui::DrawFrame(105, 135, 350, 265, 8, 15, 0, 1, 1);
  Line(kTraceColour, kChartLeft, kReferenceY, kChartRight, kReferenceY);
  for (int i = 0; i < 12; ++i) DrawStepMarker(kMarkerX, kMarkerY0 + kMarkerPitch * (i + 1), kMarkerIdle);
  struct Key {
    int x1, x2;
    const char *caption, *id;
  };
  static constexpr Key kKeys[] = {{100, 151, ">", "Drum_StartR"}, {151, 202, "<", "Drum_StartL"},
                                  {202, 253, "STOP", "Drum_Stop"}, {253, 305, "SCAN", "Drum_ScanDrum"},
                                  {305, 374, "EXIT", core::CloseId(kPage)}};
  for (const Key& k : kKeys) AddPush(*this, k.x1, 270, k.x2, 300, k.caption, k.id);
}

void DrumPlayer::HandleCommand(const core::WidgetId& id) {
  // Fetched anew for every command, because the chart, the marker and the module name are drawn
  // relative to offset_, and the loops started below use it for their whole run.
  offset_ = ui::WindowOffset(*this, kPage);
  if (id == "Drum_StartR") Start("Rechts");
  if (id == "Drum_StartL") Start("Links");
  if (id == "Drum_ScanDrum") Scan();
  if (id == "Drum_Stop") Stop();
  if (id == "Blanker" && DrumRunning) RunDrumLoop();
  if (id == "AnZeit") MinAn = ui::RoundToInt16(NumberResult);
  if (id == "AusZeit") MinAus = ui::RoundToInt16(NumberResult);
  // The sorted place is looked up when the loop starts, so a new HotWert counts from the next run,
  // without a new calibration.
  if (id == "HotWert") HotWert = ui::RoundToInt16(NumberResult);
  if (id == "ChoseMod") Chooser.Open(*this);
  if (id == "SetListe") Chooser.ShowList(*this);
  if (const int row = core::NumberAfter(id, ModuleChooser::kRowPrefix); row >= 0) Chooser.ChooseRow(*this, row);
  if (id == "CMod_OK") TakeChosenModule();
  if (id == "CMod_Exit") {
    ModuleRecord = files::ReadCurrentModule();  // undoes what the rows read
    // Goes through the closing command below rather than ClosePage, so that a started drum
    // resumes.
    HandleCommand(core::CloseId(ModuleChooser::kPage));
  }
  if (id == core::CloseId(ModuleChooser::kPage)) {
    ClosePage(ModuleChooser::kPage);
    if (DrumRunning) RunDrumLoop();
  }
  if (id == core::CloseId(kPage)) {
    lamps::SetLamps(SavedLamps);
    Close();
  }
}

// While DrumRunning is set this does nothing, so changing direction takes a Stop first. The table
// is filled before the loop, which reads its threshold once at the beginning.
void DrumPlayer::Start(const char* direction) {
  if (DrumRunning) return;
  CalibrateLevels(Levels, kReadingsPerSum);
  DrumRunning = 1;
  Direction = direction;
  RunDrumLoop();
}

// DrumRunning is left as it was: from a stopped drum this is a single run that nothing resumes.
// Direction also stays, and may still be empty.
void DrumPlayer::Scan() {
  CalibrateLevels(Levels, kReadingsPerSum);
  RunDrumLoop();
}

void DrumPlayer::Stop() {
  DrumRunning = 0;
  // The loop leaves the lamps dark when it ends, so the earlier state has to be put back here.
  lamps::SetLamps(SavedLamps);
}

void DrumPlayer::TakeChosenModule() {
  // A negative SelRecord means no row was chosen: the current module is read again, which drops
  // whatever the chooser loaded. Otherwise the choice is also written back as the current module.
  if (Chooser.SelRecord < 0) {
    ModuleRecord = files::ReadCurrentModule();
  } else {
    ModuleRecord = files::ReadWorkingModule(Chooser.SelRecord);
    files::WriteCurrentModule(ModuleRecord);
  }
  ClosePage(ModuleChooser::kPage);
  ShowModuleName();
}

void DrumPlayer::ShowModuleName() {
  ui::ShowText(offset_.dx + kNameX, offset_.dy + kNameY, 15, 3, 0, 11, "", ModuleRecord.Name, kNameWidth);
}

bool DrumPlayer::PointerStays(int x0, int y0, int& held_at_start) const {
  int x = 0, y = 0, buttons = 0;
  platform::GetPointerState(x, y, buttons);
  // With button mask 2 held at the start, 2 & ~2 is 0 and the loop goes on. Once released the mask
  // falls to 0, and a new press gives 2 & ~0 = 2, which ends it.
  held_at_start &= buttons;  // released once, a button stops the loop again
  return std::abs(x - x0) <= kPointerSlackPx && std::abs(y - y0) <= kPointerSlackPx &&
         (buttons & ~held_at_start) == 0;
}

void DrumPlayer::RunDrumLoop() {
  BeatMark = 0;
  LampsOn = 0;
  const bool upwards = Direction == "Rechts";
  const bool downwards = Direction == "Links";
  // One before the first step when playing upwards, so the first beat raises it to 1 and lights
  // Pattern[0].
  int pos = upwards ? 0 : files::kSteps;
  int32_t ticks = 0;
  // The right double click that switched the blanker, and so started the
  // loop again, is still held: only a press made while playing stops it.
  int x0 = 0, y0 = 0, held_at_start = 0;
  platform::GetPointerState(x0, y0, held_at_start);
  platform::HidePointer();
  const int32_t threshold = SortedThreshold(Levels, HotWert);
  for (;;) {
    int32_t sum = 0;
    bool stays = true;
    for (int n = 0; n < kReadingsPerSum && stays; ++n) {
      // The pointer is checked after each reading, so a stop does not wait for the whole sum; the
      // unfinished sum is then discarded.
      sum += platform::ReadGamePort(0, 0) & 0xFF;
      stays = PointerStays(x0, y0, held_at_start);
    }
    if (!stays) break;
    // The chart tops out at a level of 255: loud music cut to 8 bits would
    // wrap round and draw as near silence.
    DrawChartColumn(std::min(ui::RoundReal(sum / 5.0), 255));
    // Counted before the rule is asked, so the tick after a beat is number 1. A run also starts
    // from 0 and has to wait out both minimum times before its first beat.
    ticks = CountTick(ticks);
    const DrumTick tick = ApplyDrumRule(sum, threshold, ticks, MinAn, MinAus);
    if (tick == DrumTick::Beat) {
      if ((upwards && pos < files::kSteps) || (downwards && pos > 1)) {
        pos += upwards ? 1 : -1;
        lamps::SetLamps(ModuleRecord.Pattern[size_t(pos - 1)]);
        BeatMark = 1;
        LampsOn = 1;
        MoveBeatMarker();
      } else {
        // The end of the module, or no direction yet: round again.
        MoveBeatMarker();
        // Taken with an empty Direction on every beat, so the last step lights each time.
        pos = upwards ? 1 : files::kSteps;
        lamps::SetLamps(ModuleRecord.Pattern[size_t(pos - 1)]);
        BeatMark = 1;
        LampsOn = 1;
      }
      ticks = 0;
    } else if (tick == DrumTick::Dark) {
      lamps::SetLamps(0);
      LampsOn = 0;
    }
    if (tick != DrumTick::Hold && !PointerStays(x0, y0, held_at_start)) break;
    if (!PointerStays(x0, y0, held_at_start)) break;
  }
  platform::ShowPointer();
  // Every way out of the loop passes here and leaves the lamps dark, even while DrumRunning stays
  // set.
  lamps::SetLamps(0);
}

void DrumPlayer::DrawChartColumn(int level) {
  const int dx = offset_.dx, dy = offset_.dy;
  const int x = chart_x_;
  // BeatMark was set by an earlier tick, as the chart is drawn before the rule is applied; it is
  // used up by one column. The other branch blanks the column and, while the lamps are on, leaves
  // a dot on the baseline.
  if (BeatMark) {
    Line(kBeatColour, dx + x, dy + kChartTop, dx + x, dy + kChartBase);
    BeatMark = 0;
  } else {
    Line(0, dx + x, dy + kChartTop, dx + x, dy + kChartBase);
    if (LampsOn) platform::PutPixel(dx + x, dy + kChartBase, kBeatColour);
  }
  const int y = kChartBase - ui::RoundReal(level * kChartPxPerLevel);
  // At the left edge the previous point lies at the right end of the last pass, and a line to it
  // would cross the whole chart.
  if (x == kChartLeft)
    platform::PutPixel(dx + x, dy + y, kTraceColour);
  else
    Line(kTraceColour, dx + previous_x_, dy + previous_y_, dx + x, dy + y);
  previous_x_ = int16_t(x);
  previous_y_ = int16_t(y);
  // Drawn again for every column, because clearing the column has just cut a gap into it.
  Line(kCursorColour, dx + kChartLeft, dy + kReferenceY, dx + kChartRight, dy + kReferenceY);
  // After 348 the cursor returns to 107. The cursor line drawn next is wiped when its own column
  // is filled.
  chart_x_ = int16_t(x == kChartRight ? kChartLeft : x + 1);
  Line(kCursorColour, dx + chart_x_, dy + kChartTop, dx + chart_x_, dy + kChartBase);
}

void DrumPlayer::MoveBeatMarker() {
  const int x = offset_.dx + kMarkerX;
  // A MarkerPos of 0 means that no place is lit yet. The places run 1..12 and then start at 1
  // again, independently of the step in the module.
  if (MarkerPos != 0) RecolourStepMarker(x, offset_.dy + kMarkerY0 + kMarkerPitch * MarkerPos, kMarkerIdle);
  MarkerPos = int16_t(MarkerPos == 12 ? 1 : MarkerPos + 1);
  RecolourStepMarker(x, offset_.dy + kMarkerY0 + kMarkerPitch * MarkerPos, kMarkerLit);
}

void DrumPlayer::Done() {
  ClosePage(kPage);
  QuitLoop = 1;
}

}  // namespace screens
