#pragma once
// Lights the lamps in random patterns by colour shares instead of playing a
// module: each pattern is held for an on-time and optionally followed by a
// dark off-time, both fixed or drawn at random below the values given.

#include <array>
#include <cstdint>

#include "core/module.h"

namespace screens {

class RandomPlayer : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

  // In the order Blau, Rot, Grün, Gelb, Weis, Stra: 0 = never lit, d = lit
  // when the random number 0..99 is a multiple of d.
  static constexpr int kColours = 6;
  std::array<uint8_t, kColours> ColourDivisor{2, 2, 2, 2, 2, 2};
  int32_t AnZeit = 100;   // milliseconds
  int32_t AusZeit = 100;  // milliseconds; 0 = no dark phase

 private:
  enum class Times { Fixed, Random };
  void PlayFixedTimes() { Play(Times::Fixed); }
  void PlayRandomTimes() { Play(Times::Random); }
  void Play(Times times);
  bool StopClicked();
};

}  // namespace screens
