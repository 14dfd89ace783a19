#pragma once
// The drum player of the main menu: steps through the current module's
// patterns whenever the music is loud enough, upwards or downwards, with a
// scrolling level chart, a beat marker, its three counts in number fields
// and a module chooser. The threshold is a place in the level table sampled
// when the drum starts, so it follows the loudness of what is playing.

#include <cstdint>
#include <string>

#include "core/module.h"
#include "screens/sound/level_table.h"
#include "screens/sound/module_chooser.h"
#include "ui/window.h"

namespace screens {

class DrumPlayer : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

  static constexpr int kReadingsPerSum = 6;

  int16_t HotWert = 30;  // place in LevelTable whose sum is the threshold
  int16_t MinAn = 15;    // ticks the lamps stay on after a beat
  int16_t MinAus = 50;   // further ticks before the next beat may come
  LevelTable Levels;
  uint8_t DrumRunning = 0;
  uint8_t SavedLamps = 0;
  std::string Direction;  // "Rechts", "Links", or empty before the first start
  int16_t MarkerPos = 0;  // 0..12
  uint8_t BeatMark = 0;   // the next chart column marks a beat
  uint8_t LampsOn = 0;
  ModuleChooser Chooser;

 private:
  void Start(const char* direction);
  void Scan();
  void Stop();
  // Blocking until the pointer moves more than 5 pixels or a button goes
  // down; the mouse event stays queued for the event loop.
  void RunDrumLoop();
  // The pointer within its slack of (x0, y0) and no button pressed but those
  // held since the loop started.
  bool PointerStays(int x0, int y0, int& held_at_start) const;
  void DrawChartColumn(int level);
  void MoveBeatMarker();
  void ShowModuleName();
  void TakeChosenModule();

  ui::Offset offset_;
  // The level chart's cursor column, and where its trace last ended.
  int16_t chart_x_ = 107, previous_x_ = 107, previous_y_ = 217;
};

}  // namespace screens
