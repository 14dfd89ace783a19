#pragma once
// The drum window of the video recorder: the drum player's rule with its
// three counts on sliders, a row of step markers, and the module chooser.
// It plays upwards only. Its state is the recorder's; the recorder's
// command table hands its commands here, and a drum that was started plays
// on after a blanker toggle or a closed chooser, even with the window shut.

#include <cstdint>

#include "core/module.h"
#include "screens/sound/level_table.h"
#include "screens/sound/module_chooser.h"

namespace screens {

class DrumWindow {
 public:
  static constexpr int kPage = 3;
  static constexpr int kReadingsPerSum = 15;

  // "Taste5": the lamps of now become the ones "STOP" puts back.
  void Open(core::Module& m, uint8_t& saved_lamps);
  void Start(core::Module& m);                        // "Drum_Start"
  void Stop(uint8_t saved_lamps);                     // "Drum_Stop"
  // The sliders: the count, its value box, and the drum resumed.
  void SetHotWert(core::Module& m);                   // "Drum_HotWert"
  void SetMinAn(core::Module& m);                     // "Drum_MinAn"
  void SetMinAus(core::Module& m);                    // "Drum_MinAus"
  // "Blanker" and a closed page-2 window: the drum plays on if it was started.
  void Resume(core::Module& m);
  // The chooser's "OK" and "EXIT": the module taken or the old one back,
  // then the screen's own "QOR_Ende2".
  void TakeChosenModule(core::Module& m);
  void LeaveChooser(core::Module& m);

  // Blocking until a left click, a left double click or a right double
  // click, which stays in PendingEvent for the event loop. Every run
  // begins again with step 1.
  void RunDrumLoop(core::Module& m);

  int16_t HotWert = 41;
  int16_t MinAn = 15;
  int16_t MinAus = 30;
  LevelTable Levels;
  uint8_t DrumRunning = 0;
  ModuleChooser Chooser;

 private:
  void DrawMarker(core::Module& m, int step, int colour);
  void ShowValue(core::Module& m, int y, int value);
};

}  // namespace screens
