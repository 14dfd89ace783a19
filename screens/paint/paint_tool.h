#pragma once
// The pixel paint tool: free-hand lines and single pixels in twelve colours
// on a paper that is never stored, and a call of the palette editor.

#include <cstdint>
#include <string>

#include "core/module.h"

namespace screens {

class PaintTool : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

 private:
  void DrawRulers();
  void DrawFreeHand();
  void DrawPixels();
  void CleanPaper();

  uint8_t drawing_colour_ = 1;
  std::string tool_ = "FreeHand";  // or "PixelMod"
};

}  // namespace screens
