#pragma once
// Seven lamp channels switched on and off by hand, one icon button each
// with an indicator below it.

#include <array>
#include <cstdint>

#include "core/module.h"

namespace screens {

class Switcher : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

  static constexpr int kSwitches = 7;
  std::array<uint8_t, kSwitches> SwitchOn{};  // [k - 1]: 1 = switch k is on

 private:
  void Flip(int k);
  void DrawIndicator(int k, bool lit, int dx, int dy);
};

}  // namespace screens
