#pragma once
// The text editor: coloured text pages on a grid of 52 x 12 cells, paged
// through the scratch file "HELP.SST" and loaded from and saved to ".WRI"
// documents.

#include <cstdint>
#include <string>

#include "core/module.h"
#include "files/text_page.h"

namespace screens {

class TextEditor : public core::Module {
 public:
  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

 private:
  void ResetPage();
  // The editor's own keyboard loop; a mouse event ends it and is left in
  // PendingEvent, and so do some keys.
  void EditKeys();
  // Each returns false when EditKeys ends with that key.
  bool ActOnKey(uint8_t key);
  bool ActOnExtendedKey(uint8_t scan_code);
  bool Type(uint8_t character);
  void Backspace();
  void Enter();
  bool InsertRow();
  bool DeleteCell();

  void MoveCursor(int column, int row);
  void DrawCursor();
  void RemoveCursor();
  bool BlankFrom(int column, int row) const;
  void Click();

  void ShowPageNumber();
  void PageLeft();
  void PageRight();
  void ClearPage();
  void LoadDocument();
  void SaveDocument();
  bool DocumentName(std::string& name);
  void Report(const std::string& line_cp437);

  files::TextPage PageBuffer;
  int16_t PageNumber = 1;
  int16_t CursorColumn = 0, CursorRow = 0;
  int16_t InkColour = 0;
  int16_t PaperColour = files::kPaperColour;
};

}  // namespace screens
