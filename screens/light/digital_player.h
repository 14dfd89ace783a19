#pragma once
// Plays the current module step by step with its own times, lengthened by
// two offsets set with sliders; a left click stops it.

#include "core/module.h"

namespace screens {

class DigitalPlayer : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;
};

}  // namespace screens
