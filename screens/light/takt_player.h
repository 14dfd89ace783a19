#pragma once
// Plays the twelve patterns of the current module in a fixed beat, typed in
// or tapped on the keyboard, and can measure how long it was let play. The
// video variant sets the beat, on-time and play time of one video entry
// handed over by the video recorder.

#include <cstdint>

#include "core/module.h"
#include "files/light_module.h"
#include "files/video_entry.h"

namespace screens {

class TaktPlayer : public core::Module {
 public:
  enum class Variant { Plain, Video };
  explicit TaktPlayer(Variant variant) : variant_(variant) {}
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

  // Hundredths of a second.
  int16_t AnZeit = 10;     // lamps-on part of each beat
  int16_t TaktPause = 45;  // beat period
  int32_t PlayTime = 0;    // typed in, or measured when a play is stopped
  uint8_t MeasureFlag = 1;
  uint8_t SavedLamps = 0;  // the lamps found at Setup, put back after every play

 private:
  enum class Direction { Forward, Backward };
  void TakeOverEntry();
  void PlayEntrySteps();
  void BuildWindow();
  // Each plays until a left click, then puts back the lamps found at Setup.
  void PlayForward();
  void PlayBackward();
  void Play(Direction direction);
  bool StoppedByClick(int step, int64_t play_start_cs);
  void TapTempo();
  void KeepAnZeitBelowBeat();
  void DrawStepMark(int step, int colour);
  void ShowField(int x, int y, const char* label, int32_t value, int width);

  Variant variant_;
  files::VideoEntry entry_;  // video variant: the entry being timed
};

}  // namespace screens
