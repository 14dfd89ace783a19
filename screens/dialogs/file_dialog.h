#pragma once
// The open and save dialogs: a file is chosen by drive, directory, mask and
// list, and handed over in "Open.SST" or "Save.SST".

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/module.h"
#include "files/saved_file_names.h"
#include "screens/dialogs/file_listing.h"

namespace screens {

class FileDialog : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

 protected:
  enum class Kind { Open, Save };
  FileDialog(Kind kind, std::string mask, files::SavedFileKind saved = {});

  static constexpr int kRows = 10;
  struct Row {
    std::string name;
    uint8_t attribute = 0;  // 0 = empty row
  };

  Kind kind_;
  files::SavedFileKind saved_;  // the save dialog's: which files a chosen name writes
  std::string FileMask;
  std::string chosen_name_;  // what the confirm button hands over
  uint8_t selected_row_ = 0;  // 1..10, 0 = none
  uint8_t previous_row_ = 0;
  std::array<Row, kRows + 1> rows_{};  // [1..10]
  std::string path_;                   // the directory listed, as the system spells it
  uint8_t drive_ = 0;                  // 0 = current, 1 = A, 2 = B, 3 = C
  int16_t rows_shown_ = 0;
  std::vector<ListingEntry> entries_;
  size_t cursor_ = 0;  // entries up to the last one shown; 0 = the list's beginning

 private:
  bool EnterDirectory(const std::string& target, std::string& entered) const;
  bool Rebuild(const std::string& target);
  void ChangeDrive(uint8_t drive);
  void ShowPathBox();
  void ShowMaskBox();
  void ShowNameBox(const std::string& name);

  void ShowFirstPage();
  void PageForward();
  void PageBack();
  void FillRowsForward();
  void ShowEntry(int k, const ListingEntry& entry);
  void ShowEmptyRow(int k, bool draw_icon);
  void DrawRowIcon(int k, int icon);
  void DrawHighlight(int k, bool on);
  void Unselect(int k);
  void ClearSelection();

  void ClickRow(int k);
  void ActivateRow(int k);
  bool OnPageButton() const;
  void CheckTypedName(const std::string& typed);
  void Confirm();
  void HandOver();
};

class OpenDialog : public FileDialog {
 public:
  explicit OpenDialog(std::string mask) : FileDialog(Kind::Open, std::move(mask)) {}
};

// Lists the kind's mask, and asks before overwriting for every file that
// saving under the chosen name writes (files/saved_file_names.h).
class SaveDialog : public FileDialog {
 public:
  explicit SaveDialog(const files::SavedFileKind& saved) : FileDialog(Kind::Save, saved.mask, saved) {}
};

}  // namespace screens
