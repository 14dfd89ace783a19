#pragma once
// The screen on which one light module is written: a grid of lamp buttons,
// on- and off-times per step and the module's name.

#include "core/module.h"

namespace screens {

class ModuleEditor : public core::Module {
 public:
  enum class Variant { NewModule, CurrentModule };
  explicit ModuleEditor(Variant variant) : variant_(variant) {}
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

 private:
  Variant variant_;
};

}  // namespace screens
