#include "screens/setup/palette_editor.h"

namespace screens {

void PaletteEditor::Setup() {}
void PaletteEditor::HandleCommand(const core::WidgetId&) {}
void PaletteEditor::Done() { QuitLoop = 1; }

}  // namespace screens
