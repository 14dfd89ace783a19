#pragma once
// The screen on which the lamp set-up in "LICHT.SUP" is changed and saved.

#include "core/module.h"

namespace screens {

class SetupEditor : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;
};

}  // namespace screens
