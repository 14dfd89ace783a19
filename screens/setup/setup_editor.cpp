#include "screens/setup/setup_editor.h"

namespace screens {

void SetupEditor::Setup() {}
void SetupEditor::HandleCommand(const core::WidgetId&) {}
void SetupEditor::Done() { QuitLoop = 1; }

}  // namespace screens
