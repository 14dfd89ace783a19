#pragma once
// The screen on which the lamp set-up in "LICHT.SUP" is changed and saved.

#include "core/module.h"
#include "files/setup_record.h"
#include "ui/window.h"

namespace screens {

class SetupEditor : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

 private:
  // The lamp the lower group shows, always within 1..8.
  int EditedIndex() const { return EditedLamp - 1; }
  void ShowLampCount(ui::Offset at);
  void ShowEditedLampNumber(ui::Offset at);
  void ShowColour(ui::Offset at);
  void ShowLetter(ui::Offset at);
  void ShowChannel(ui::Offset at);
  void DrawExampleLamp(ui::Offset at);
  // Sliders and boxes of the lower group follow EditedLamp.
  void ShowEditedLamp();

  // The commands of the table.
  void SetLampCount();
  void ShowPortAddress();
  void ChooseLamp();
  void SetColour();
  void SetLetter();
  void SetChannel();
  void AskToSave();
  void TogglePalette();

  files::SetupRecord record_;
  int16_t EditedLamp = 1;
};

}  // namespace screens
