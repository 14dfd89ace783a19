#include "screens/light/module_editor.h"

namespace screens {

void ModuleEditor::Setup() {}
void ModuleEditor::HandleCommand(const core::WidgetId&) {}
void ModuleEditor::Done() { QuitLoop = 1; }

}  // namespace screens
