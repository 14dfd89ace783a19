#include "screens/dialogs/file_dialog.h"

namespace screens {

FileDialog::FileDialog(Kind kind, std::string mask) : kind_(kind), FileMask(std::move(mask)) {}
void FileDialog::Setup() {}
void FileDialog::HandleCommand(const core::WidgetId&) {}
void FileDialog::Done() { QuitLoop = 1; }

}  // namespace screens
