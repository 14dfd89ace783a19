#pragma once
// "New VModul": a list of the working modules from which the recorder takes
// one into the working video list. The first click on a row marks it, the
// second takes the module over; "ADD" appends an entry made from it.

#include <cstdint>
#include <string>

#include "core/module.h"
#include "files/video_entry.h"

namespace screens {

class ModulePicker : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

  static constexpr int kRows = 9;
  static std::string RowId(int row) { return "DateiWahl_" + std::to_string(row); }

  std::string ListName;
  files::VideoEntry EntryBuffer;
  int16_t Selection = -1;  // the marked module, -1 = none
  int16_t Top = 1;         // the module shown in row 1

 private:
  void ShowModuleRows(int top);
  void DrawRow(int row, bool filled);
  void DrawHighlight(int row, int colour);
  void ShowChosenName(const std::string& name);
  void ClickRow(int row);
  void AddEntryFromModule();

  bool module_read_ = false;  // ModuleRecord holds a module of the file
};

}  // namespace screens
