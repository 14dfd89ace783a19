/*
 * Edits a document as pages of a fixed grid of coloured characters. PageBuffer holds the page on
 * screen and the scratch document holds the pages between turns, so the buffer must be written out
 * before another page replaces it. EditKeys is the typing loop: it acts on keys until a mouse
 * event or an ending key, and many commands go back into it when they are done. The cursor is
 * drawn over its cell without being part of the page, so a move redraws the old cell first.
 */
#include "screens/text/text_editor.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/widget_id.h"
#include "files/hand_over.h"
#include "files/saved_file_names.h"
#include "files/text_document.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/timing.h"
#include "screens/dialogs/file_dialog.h"
#include "screens/text/text_page_view.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/icon.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kPage = 5;
constexpr int kLastColumn = files::kTextColumns - 1;
constexpr int kLastRow = files::kTextRows - 1;
constexpr int kQuestionIcon = 11;
const std::string kCursor = "_";

void BlankRow(files::TextPage& page, int r) {
  for (int c = 0; c < files::kTextColumns; ++c) page.cell[c][r] = {};
}

void CopyRow(files::TextPage& page, int from, int to) {
  for (int c = 0; c < files::kTextColumns; ++c) page.cell[c][to] = page.cell[c][from];
}

}  // namespace

void TextEditor::Setup() {
  CurrentPage = kPage;
  // Pages left in the scratch document from an earlier run would otherwise turn up when the user
  // pages to the right.
  files::CreateEmptyDocument(files::kScratchDocumentFile);
  if (!ui::OpenWindow(*this, kPage, 97, 103, 598, 321, 11, 8, 3, 3, "QOR TEXTEDITOR")) return;
  PageNumber = 1;
  ui::DrawFrame(105, 110, 541, 260, 0, 11, 15, 1, 1);
  ui::DrawFrame(105, 265, 541, 312, 0, 11, 3, 1, 1);
  ui::AddIconButton(*this, 2, 114, 273, 0, 1, core::kTriggerLeftAny, "QOR_Load");
  ui::AddIconButton(*this, 3, 149, 273, 0, 1, core::kTriggerLeftAny, "QOR_Save");
  ui::AddIconButton(*this, 6, 184, 273, 0, 1, core::kTriggerLeftAny, "CLS");
  ui::AddIconButton(*this, 12, 233, 275, 0, 1, core::kTriggerLeftAny, "QOR_LINKS");
  ui::AddIconButton(*this, 13, 295, 275, 0, 1, core::kTriggerLeftAny, "QOR_RECHTS");
  ui::AddIconButton(*this, 7, 501, 273, 0, 1, core::kTriggerLeftAny, core::CloseId(kPage));
  ShowPageNumber();
  ui::DrawFrame(548, 107, 592, 319, 0, 11, 3, 1, 1);
  // The palette has one button for each ink from 0 to 15, each 13 pixels high; the number in
  // "Col_" + b is the ink that HandleCommand sets.
  for (int b = 0; b < 16; ++b) {
    const int y1 = 109 + 13 * b, y2 = 122 + 13 * b;
    // A flood fill cannot fill black up to the black outline.
    if (b == 0) ui::FillLines(550, y1, 590, y2, 0);
    ui::AddButton(*this, 550, y1, 590, y2, 15, 0, b, 0, 1, 0, core::kTriggerLeftAny, "", "Col_" + std::to_string(b));
  }
  ResetPage();
}

void TextEditor::ResetPage() {
  CursorColumn = 0;
  CursorRow = 0;
  InkColour = 0;
  PaperColour = files::kPaperColour;
  PageBuffer = {};
  DrawCursor();
  ui::AddHotArea(*this, 105, 110, 541, 260, core::kTriggerLeftAny, "QOR_SetCur");
}

void TextEditor::Done() {
  ClosePage(kPage);
  QuitLoop = 1;
}

void TextEditor::HandleCommand(const core::WidgetId& id) {
  if (id == core::CloseId(kPage)) {
    Close();
  } else if (id == "QOR_Key") {
    EditKeys();
  } else if (id == "QOR_SetCur") {
    RemoveCursor();
    // Divided with the remainder dropped toward zero, as the old grid did:
    // the margin left of column 0 still counts as column 0.
    const int c = (MouseX - kCellX) / kCellWidth;
    const int r = (MouseY - kCellY) / kCellHeight;
    // Column and row are checked apart, so a click below the last row can still move the cursor to
    // another column.
    if (c >= 0 && c <= kLastColumn) CursorColumn = int16_t(c);
    if (r >= 0 && r <= kLastRow) CursorRow = int16_t(r);
    EditKeys();
  } else if (id.starts_with("Col")) {
    platform::Sound(100);
    platform::DelayMs(30);
    platform::NoSound();
    if (const int colour = core::NumberAfter(id, "Col_"); colour >= 0 && colour <= 15) InkColour = int16_t(colour);
    // EditKeys starts by drawing the cursor, which shows it in the new ink at once.
    EditKeys();
  } else if (id == "CLS") {
    ClearPage();
  } else if (id == "QOR_Load") {
    LoadDocument();
    EditKeys();
  } else if (id == "QOR_Save") {
    SaveDocument();
    EditKeys();
  } else if (id == "QOR_LINKS") {
    PageLeft();
  } else if (id == "QOR_RECHTS") {
    PageRight();
  }
}

// ---- Keys -------------------------------------------------------------------

void TextEditor::EditKeys() {
  DrawCursor();
  for (;;) {
    const uint8_t event = PollEvent();
    if (event != core::event::kNone) {
      // The event is not handled here. It is kept in PendingEvent for whoever runs next, because
      // the poll has already taken it.
      PendingEvent = event;
      return;
    }
    if (!platform::KeyPressed()) {
      platform::IdleYield();
      continue;
    }
    if (!ActOnKey(platform::ReadKey())) {
      platform::SetTextStyle(platform::kDefaultFont, 1);
      platform::SetTextAlignment(platform::HAlign::Left, platform::VAlign::Top);
      return;
    }
  }
}

// The result tells EditKeys whether to read on. False comes from Escape, Ctrl-C and Alt-X, but
// also from some edits, such as an insertion in the middle of a row.
bool TextEditor::ActOnKey(uint8_t key) {
  switch (key) {
    case 0:
      // An extended key arrives as two bytes, a 0 and then its scan code, so the second must be
      // read at once or it would be taken for a typed character.
      return ActOnExtendedKey(platform::ReadKey());
    case platform::kKeyCtrlC:
    case platform::kKeyEscape:
      return false;
    case platform::kKeyBackspace:
      Backspace();
      return true;
    case platform::kKeyEnter:
      Enter();
      return true;
    default:
      return Type(key);
  }
}

bool TextEditor::ActOnExtendedKey(uint8_t scan_code) {
  switch (scan_code) {
    case platform::scan::kUp:
      if (CursorRow > 0) MoveCursor(CursorColumn, CursorRow - 1);
      return true;
    case platform::scan::kDown:
      if (CursorRow < kLastRow) MoveCursor(CursorColumn, CursorRow + 1);
      return true;
    case platform::scan::kLeft:
      if (CursorColumn > 0) MoveCursor(CursorColumn - 1, CursorRow);
      return true;
    case platform::scan::kRight:
      if (CursorColumn < kLastColumn) MoveCursor(CursorColumn + 1, CursorRow);
      return true;
    case platform::scan::kInsert:
      return InsertRow();
    case platform::scan::kDelete:
      return DeleteCell();
    case platform::scan::kAltX:
      return false;
    default:
      return true;
  }
}

// A new character goes in at the cursor. Where text stands to its right,
// the row is opened up, unless that would push a character off its end.
bool TextEditor::Type(uint8_t character) {
  const int c = CursorColumn, r = CursorRow;
  const files::TextCell typed{character, uint8_t(InkColour)};
  // The last cell of the page has no successor. The character replaces what is there and the
  // cursor stays; going on would set CursorRow below the grid.
  if (c == kLastColumn && r == kLastRow) {
    PageBuffer.cell[c][r] = typed;
    DrawTextCell(PageBuffer, c, r, PaperColour);
    DrawCursor();
    Click();
    return true;
  }
  // The cell under the cursor counts too, so a character standing there is moved along and not
  // overwritten.
  const bool opened = !BlankFrom(c, r);
  if (opened) {
    // A full row refuses the character and stays as it was.
    if (!PageBuffer.cell[kLastColumn][r].IsBlank()) return false;
    // Copying from the right end keeps each cell until it has been moved: X typed on the B of
    // "ABC" gives "AXBC".
    for (int k = kLastColumn; k > c; --k) PageBuffer.cell[k][r] = PageBuffer.cell[k - 1][r];
  }
  PageBuffer.cell[c][r] = typed;
  // A shift changes cells up to the row's end, so the row is redrawn. Otherwise one cell is
  // enough, and drawing it also wipes the cursor.
  if (opened)
    DrawTextRow(PageBuffer, r, PaperColour);
  else
    DrawTextCell(PageBuffer, c, r, PaperColour);
  if (c < kLastColumn) {
    CursorColumn = int16_t(c + 1);
  } else {
    // The last row cannot get here, as its last cell was handled above, so r + 1 is still a row of
    // the page.
    CursorColumn = 0;
    CursorRow = int16_t(r + 1);
  }
  DrawCursor();
  if (opened) return false;
  Click();
  return true;
}

void TextEditor::Backspace() {
  if (CursorColumn == 0 && CursorRow == 0) return;
  RemoveCursor();
  // The cell before the cursor is blanked and nothing closes up: with the cursor on the C of "ABC"
  // the row becomes "A C". From column 0 it goes to the last cell of the row above.
  if (CursorColumn > 0) {
    --CursorColumn;
  } else {
    CursorColumn = kLastColumn;
    --CursorRow;
  }
  PageBuffer.cell[CursorColumn][CursorRow] = {};
  DrawTextCell(PageBuffer, CursorColumn, CursorRow, PaperColour);
  DrawCursor();
}

void TextEditor::Enter() {
  // Enter moves only the cursor, to the start of the next row. Text to its right is not carried
  // down, and on the last row nothing happens.
  if (CursorRow <= kLastRow - 1) MoveCursor(0, CursorRow + 1);
}

// Only a blank last row can make room for a new one.
bool TextEditor::InsertRow() {
  if (!BlankFrom(0, kLastRow)) return false;
  // The rows move from the bottom up, so that none is overwritten before it is copied. With the
  // cursor in row 2, old row 2 ends in row 3 and row 2 is blanked.
  for (int r = kLastRow; r > CursorRow; --r) CopyRow(PageBuffer, r - 1, r);
  BlankRow(PageBuffer, CursorRow);
  for (int r = CursorRow; r <= kLastRow; ++r) DrawTextRow(PageBuffer, r, PaperColour);
  DrawCursor();
  return true;
}

// The cell at the cursor goes; when that leaves the rest of the row blank
// and the row below is empty, the empty row is removed.
bool TextEditor::DeleteCell() {
  const int c = CursorColumn, r = CursorRow;
  for (int k = c; k < kLastColumn; ++k) PageBuffer.cell[k][r] = PageBuffer.cell[k + 1][r];
  // The shift to the left leaves the last cell doubled, so it is cleared.
  PageBuffer.cell[kLastColumn][r] = {};
  DrawTextRow(PageBuffer, r, PaperColour);
  DrawCursor();
  // The row removed is the one below the cursor, never the cursor's own. On the last row there is
  // none below, and the test for it must come first, since BlankFrom would otherwise read past the
  // grid.
  if (r == kLastRow || !BlankFrom(c, r) || !BlankFrom(0, r + 1)) return false;
  // Here the rows move from the top down: if row 4 is removed, row 5 goes to 4, then 6 to 5, and
  // the last row ends blank.
  for (int k = r + 1; k < kLastRow; ++k) CopyRow(PageBuffer, k + 1, k);
  BlankRow(PageBuffer, kLastRow);
  for (int k = r + 1; k <= kLastRow; ++k) DrawTextRow(PageBuffer, k, PaperColour);
  return true;
}

bool TextEditor::BlankFrom(int column, int row) const {
  for (int c = column; c < files::kTextColumns; ++c)
    if (!PageBuffer.cell[c][row].IsBlank()) return false;
  return true;
}

void TextEditor::MoveCursor(int column, int row) {
  // RemoveCursor works from the old position, so it must run before the new one is stored.
  RemoveCursor();
  CursorColumn = int16_t(column);
  CursorRow = int16_t(row);
  DrawCursor();
}

void TextEditor::DrawCursor() {
  ui::WriteText(kCellX + kCellWidth * CursorColumn, kCellY + kCellHeight * CursorRow, ShownColour(uint8_t(InkColour)),
                kCursor);
}

// The cell is drawn again, so that the character under the cursor keeps the
// pixels the cursor covered.
void TextEditor::RemoveCursor() { DrawTextCell(PageBuffer, CursorColumn, CursorRow, PaperColour); }

void TextEditor::Click() {
  platform::Sound(2000);
  platform::DelayMs(20);
  platform::NoSound();
}

// ---- Pages ------------------------------------------------------------------

void TextEditor::ShowPageNumber() { ui::ShowNumber(375, 285, 0, 15, 0, 11, "Seite: ", PageNumber, 5); }

void TextEditor::PageLeft() {
  if (PageNumber <= 1) return;
  // The buffer holds the only copy of the latest edits, and it must be written under the old
  // number before PageNumber changes.
  files::WriteTextPage(files::kScratchDocumentFile, PageNumber, PageBuffer);
  --PageNumber;
  ShowPageNumber();
  PageBuffer = files::ReadTextPage(files::kScratchDocumentFile, PageNumber);
  DrawTextPage(PageBuffer, PaperColour);
}

void TextEditor::PageRight() {
  // The write comes before the limit check, so the page is stored even when there is none to turn
  // to.
  files::WriteTextPage(files::kScratchDocumentFile, PageNumber, PageBuffer);
  // The page number is a 16-bit field; there is no page after the last one
  // it can name.
  if (PageNumber == std::numeric_limits<int16_t>::max()) return;
  ++PageNumber;
  ShowPageNumber();
  // Paging past the end starts a new page. From page 2 of 2 it opens a blank page 3, which is
  // written to the scratch document at the next turn or save.
  if (PageNumber > files::DocumentPageCount(files::kScratchDocumentFile))
    PageBuffer = {};
  else
    PageBuffer = files::ReadTextPage(files::kScratchDocumentFile, PageNumber);
  DrawTextPage(PageBuffer, PaperColour);
}

void TextEditor::ClearPage() {
  ui::QuestionBox(*this, "Ok", "Nein", kQuestionIcon, platform::Cp437("Seite wird gelöscht. Löschen ? "),
                  ui::TitleLine());
  if (DialogResult != 1) return;
  // Only the buffer is emptied. The scratch document keeps the old page until the next turn or
  // save writes over it.
  PageBuffer = {};
  DrawTextPage(PageBuffer, PaperColour);
}

// ---- Documents --------------------------------------------------------------

// name := the document the chosen name stands for; false (after a message)
// when nothing is left of it.
bool TextEditor::DocumentName(std::string& name) {
  // Both loading and saving take the name from HandOverRecord, so it must have been read from the
  // dialog's hand-over file first.
  name = files::SavedBaseName(files::kDocumentFiles, HandOverRecord.HandOverName);
  if (!name.empty()) return true;
  Report(platform::Cp437("Ungültiger Dateiname !"));
  return false;
}

void TextEditor::Report(const std::string& line_cp437) {
  ui::MessageBox(*this, "OK", kQuestionIcon, line_cp437, ui::TitleLine());
}

void TextEditor::LoadDocument() {
  // The dialog runs as a module of its own and its answer is fetched from a file, so the read must
  // follow the run.
  core::RunModule<OpenDialog>(files::kDocumentFiles.mask);
  HandOverRecord = files::ReadHandOver(files::kOpenHandOverFile);
  std::string name;
  // The test for an empty name comes first, so that it ends the load silently; DocumentName would
  // report it as invalid.
  if (HandOverRecord.HandOverName.empty() || !DocumentName(name)) return;
  const files::DocumentResult loaded = files::LoadDocument(HandOverRecord.HandOverDir, name);
  // On a failure the editor keeps its page number and buffer, since both change only below.
  if (!loaded.ok) {
    Report(loaded.reason);
    return;
  }
  PageNumber = 1;
  ShowPageNumber();
  // A document without pages opens on a blank first page.
  if (files::DocumentPageCount(files::kScratchDocumentFile) >= 1)
    PageBuffer = files::ReadTextPage(files::kScratchDocumentFile, 1);
  else
    PageBuffer = {};
  DrawTextPage(PageBuffer, PaperColour);
}

void TextEditor::SaveDocument() {
  core::RunModule<SaveDialog>(files::kDocumentFiles);
  HandOverRecord = files::ReadHandOver(files::kSaveHandOverFile);
  // The page on screen must reach the scratch document before SaveDocument, or its latest edits
  // would be missing from the saved file. The write happens even when no name was chosen.
  files::WriteTextPage(files::kScratchDocumentFile, PageNumber, PageBuffer);
  std::string name;
  if (HandOverRecord.HandOverName.empty() || !DocumentName(name)) return;
  const files::DocumentResult saved = files::SaveDocument(HandOverRecord.HandOverDir, name);
  if (!saved.ok) Report(saved.reason);
}

}  // namespace screens
