/*
 * Plays the current module's twelve steps upwards on loud sounds, with its counts on sliders
 * inside a host screen's window. Start calibrates the levels and sets DrumRunning; RunDrumLoop
 * then blocks the host until a click and leaves that event in PendingEvent. The click's command
 * may change a count or the module, and Resume enters the loop again as long as DrumRunning is
 * set. The module record, the slider position and the pending event belong to the host, so these
 * methods work on the core::Module they are given.
 */
#include "screens/sound/drum_window.h"

#include "core/widget_id.h"
#include "files/module_files.h"
#include "lamps/lamp_output.h"
#include "platform/level_input.h"
#include "screens/sound/drum_rule.h"
#include "screens/sound/step_marker.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/message_box.h"
#include "ui/slider.h"
#include "ui/window.h"

namespace screens {
namespace {

// Marker k (0..12) at (210 + 10k, 140): 0 is the home place.
constexpr int kMarkerX0 = 210, kMarkerPitch = 10, kMarkerY = 140;
constexpr int kMarkerHome = 10, kMarkerIdle = 2, kMarkerLit = 3;
constexpr int kValueX = 305, kHotWertY = 215, kMinAnY = 240, kMinAusY = 265, kValueWidth = 3;
constexpr int kNameX = 110, kNameY = 173, kNameWidth = 13;
// Equal to the number of sorted level places, so the top HotWert position still names a sorted
// sum.
constexpr int kSliderRange = 99;

bool EndsTheDrum(uint8_t event) {
  return event == core::event::kLeftClick || event == core::event::kLeftDouble || event == core::event::kOtherDouble;
}

void AddPush(core::Module& m, int x1, int y1, int x2, int y2, std::string_view caption, std::string_view id) {
  ui::AddButton(m, x1, y1, x2, y2, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, caption, id);
}

void ShowName(core::Module& m) {
  const ui::Offset d = ui::WindowOffset(m, DrumWindow::kPage);
  ui::ShowText(d.dx + kNameX, d.dy + kNameY, 15, 3, 0, 11, "Modul Name: ", m.ModuleRecord.Name, kNameWidth);
}

}  // namespace

void DrumWindow::Open(core::Module& m, uint8_t& saved_lamps) {
  saved_lamps = lamps::GetLamps();
  Chooser.ChooserCount = files::ReadModuleCount();
  m.ModuleRecord = files::ReadCurrentModule();
  // The flag and the counts are reset before the window opens, so they start afresh even if it
  // does not, and the slider rows below are built from these values.
  DrumRunning = 0;
  HotWert = 41;
  MinAn = 15;
  MinAus = 30;
  if (!ui::OpenGreyWindow(m, kPage, 100, 150, 350, 350, ui::TitleLine())) return;
  ui::DrawFrame(100, 130, 350, 310, 15, 8, 7, 1, 1);
  ui::DrawFrame(105, 136, 345, 154, 15, 8, 7, 1, 1);
  ui::WriteText(110, 142, 0, "ANALYSER:");
  for (int k = 0; k <= 12; ++k) DrawStepMarker(kMarkerX0 + kMarkerPitch * k, kMarkerY, k == 0 ? kMarkerHome : kMarkerIdle);
  ui::DrawFrame(105, 160, 345, 193, 8, 15, 7, 1, 1);
  ShowName(m);
  AddPush(m, 323, 169, 338, 185, "", "ChoseMod");
  ui::DrawFrame(105, 198, 345, 305, 8, 15, 7, 1, 1);
  struct Row {
    int label_y, slider_y, value_y;
    const char *label, *id;
    int16_t value;
  };
  const Row rows[] = {{214, 210, kHotWertY, "MaxWert: ", "Drum_HotWert", HotWert},
                      {239, 235, kMinAnY, "AnMin  : ", "Drum_MinAn", MinAn},
                      {264, 260, kMinAusY, "AusMin : ", "Drum_MinAus", MinAus}};
  for (const Row& r : rows) {
    ui::WriteText(110, r.label_y, 15, r.label);
    ui::AddHSlider(m, 176, 300, r.slider_y, 1, 10, kSliderRange, r.value, r.id);
    ShowValue(m, r.value_y, r.value);
  }
  AddPush(m, 100, 310, 183, 350, "START", "Drum_Start");
  AddPush(m, 183, 310, 266, 350, "STOP", "Drum_Stop");
  AddPush(m, 266, 310, 350, 350, "EXIT", core::CloseId(kPage));
}

// The offset is fetched on each call, so the number follows a window that has been moved.
void DrumWindow::ShowValue(core::Module& m, int y, int value) {
  const ui::Offset d = ui::WindowOffset(m, kPage);
  ui::ShowNumber(d.dx + kValueX, d.dy + y, 15, 3, 0, 11, "", value, kValueWidth);
}

void DrumWindow::DrawMarker(core::Module& m, int step, int colour) {
  const ui::Offset d = ui::WindowOffset(m, kPage);
  RecolourStepMarker(d.dx + kMarkerX0 + kMarkerPitch * step, d.dy + kMarkerY, colour);
}

// Samples anew even if a drum is already started, so pressing START again adapts the threshold to
// the present loudness.
void DrumWindow::Start(core::Module& m) {
  CalibrateLevels(Levels, kReadingsPerSum);
  DrumRunning = 1;
  RunDrumLoop(m);
}

void DrumWindow::Stop(uint8_t saved_lamps) {
  DrumRunning = 0;
  lamps::SetLamps(saved_lamps);
}

void DrumWindow::SetHotWert(core::Module& m) {
  HotWert = m.SliderPosition;
  // The value box comes before Resume, which may block in the loop. The loop looks up its
  // threshold at the start, so the new place counts at once without a new calibration.
  ShowValue(m, kHotWertY, HotWert);
  Resume(m);
}

void DrumWindow::SetMinAn(core::Module& m) {
  MinAn = m.SliderPosition;
  ShowValue(m, kMinAnY, MinAn);
  Resume(m);
}

void DrumWindow::SetMinAus(core::Module& m) {
  MinAus = m.SliderPosition;
  ShowValue(m, kMinAusY, MinAus);
  Resume(m);
}

void DrumWindow::Resume(core::Module& m) {
  if (DrumRunning) RunDrumLoop(m);
}

void DrumWindow::TakeChosenModule(core::Module& m) {
  if (Chooser.SelRecord > -1) {
    m.ModuleRecord = files::ReadWorkingModule(Chooser.SelRecord);
    files::WriteCurrentModule(m.ModuleRecord);
    // The name is drawn before the closing command, because that command may set the drum playing
    // again and return only when it ends.
    ShowName(m);
  } else {
    m.ModuleRecord = files::ReadCurrentModule();
  }
  m.HandleCommand(core::CloseId(ModuleChooser::kPage));
}

void DrumWindow::LeaveChooser(core::Module& m) {
  m.ModuleRecord = files::ReadCurrentModule();  // undoes what the rows read
  m.HandleCommand(core::CloseId(ModuleChooser::kPage));
}

void DrumWindow::RunDrumLoop(core::Module& m) {
  int step = 0;
  int32_t ticks = 0;
  const int32_t threshold = SortedThreshold(Levels, HotWert);
  auto poll_ends = [&m] {
    // Each poll replaces PendingEvent. Events that do not end the drum are lost with the next
    // poll, while the one that ends it stays there for the host.
    m.PendingEvent = m.PollEvent();
    return EndsTheDrum(m.PendingEvent);
  };
  for (;;) {
    int32_t sum = 0;
    bool ended = false;
    for (int n = 0; n < kReadingsPerSum && !ended; ++n) {
      sum += platform::ReadGamePort(0, 0);
      // Polling after each of the fifteen readings lets a click end the run in the middle of a
      // sum, which is then discarded.
      ended = poll_ends();
    }
    if (ended) break;
    ticks = CountTick(ticks);
    const DrumTick tick = ApplyDrumRule(sum, threshold, ticks, MinAn, MinAus);
    if (tick == DrumTick::Beat) {
      // The old marker has to go dark before step changes, or its place would be lost. On the
      // first beat step is still 0, so this recolours the home place.
      DrawMarker(m, step, kMarkerIdle);
      // After 12 comes 1, never 0, which keeps the index into Pattern within 0..11.
      step = step < 12 ? step + 1 : 1;
      lamps::SetLamps(m.ModuleRecord.Pattern[size_t(step - 1)]);
      DrawMarker(m, step, kMarkerLit);
      // Counting starts over, so with the opening counts the next beat can come 15 + 30 = 45 ticks
      // later at the earliest.
      ticks = 0;
    } else if (tick == DrumTick::Dark) {
      lamps::SetLamps(0);
    }
    if (tick != DrumTick::Hold && poll_ends()) break;
    if (poll_ends()) break;
  }
  // Leaves the lamps dark between runs; the saved state returns only with Stop.
  lamps::SetLamps(0);
  // The next run begins at step 0 and no longer knows this marker, so it would stay lit if it were
  // not recoloured here.
  DrawMarker(m, step, kMarkerIdle);
}

}  // namespace screens
