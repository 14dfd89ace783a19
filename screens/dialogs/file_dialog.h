#pragma once
// The open and save dialogs: a file is chosen by drive, directory, mask and
// list, and handed over in "Open.SST" or "Save.SST".

#include <string>

#include "core/module.h"

namespace screens {

class FileDialog : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

 protected:
  enum class Kind { Open, Save };
  FileDialog(Kind kind, std::string mask);
  Kind kind_;
  std::string FileMask;
};

class OpenDialog : public FileDialog {
 public:
  explicit OpenDialog(std::string mask) : FileDialog(Kind::Open, std::move(mask)) {}
};

class SaveDialog : public FileDialog {
 public:
  explicit SaveDialog(std::string mask) : FileDialog(Kind::Save, std::move(mask)) {}
};

}  // namespace screens
