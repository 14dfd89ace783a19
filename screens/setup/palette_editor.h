#pragma once
// The screen on which the 16 screen colours are changed live and saved as
// the user palette "USRPAL.PAL".

#include "core/module.h"

namespace screens {

class PaletteEditor : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;
};

}  // namespace screens
