#pragma once
// The screen on which the 16 screen colours are changed live and saved as
// the user palette "USRPAL.PAL".

#include <array>
#include <cstdint>
#include <string>

#include "core/module.h"
#include "files/user_palette.h"
#include "ui/window.h"

namespace screens {

class PaletteEditor : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

 private:
  // Reads a palette file into the edited palette and shows all of it.
  void LoadAndApply(const std::string& file_name);
  void FillSample(ui::Offset at);
  void ChooseColour(int colour);
  void SetComponent(std::array<uint8_t, 16>& component, int level);

  files::UserPalette palette_;
  uint8_t current_colour_ = 11;
};

}  // namespace screens
