#pragma once
// The screen on which one light module is written: a grid of lamp buttons,
// on- and off-times per step and the module's name.

#include <string>

#include "core/module.h"
#include "files/setup_record.h"

namespace screens {

class ModuleEditor : public core::Module {
 public:
  enum class Variant { NewModule, CurrentModule };
  explicit ModuleEditor(Variant variant) : variant_(variant) {}
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

  // Widget ids of the grid and the fields (l = lamp 1..8, s = step 1..12).
  static std::string LampButtonId(int lamp, int step);
  static std::string OnTimeId(int step);
  static std::string OffTimeId(int step);
  static constexpr const char* kNameId = "IO_MNa ";

 private:
  void BuildWindow();
  void ToggleLamp(const core::WidgetId& id);
  void TakeFieldValue(const core::WidgetId& id);

  Variant variant_;
  files::SetupRecord SetupRecord;
};

}  // namespace screens
