#pragma once
// Plays the current module step by step with its own times, lengthened by
// two offsets set with sliders; a left click stops it.

#include <cstdint>

#include "core/module.h"
#include "ui/window.h"

namespace screens {

class DigitalPlayer : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

  // Milliseconds added to every step's on- and off-time (0..500).
  int16_t AnZeit = 0;
  int16_t AusZeit = 0;

 private:
  enum class Direction { Forward, Backward };
  void PlayForward() { Play(Direction::Forward); }
  void PlayBackward() { Play(Direction::Backward); }
  void Play(Direction direction);
  void DrawStepMark(int step, int colour);
  void ShowOffset(int y, int value);
  void EditCurrentModule();
};

}  // namespace screens
