#include "screens/dialogs/file_dialog.h"

#include <algorithm>
#include <charconv>

#include "core/widget_id.h"
#include "files/hand_over.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/icon.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kClientX1 = 50, kClientY1 = 110, kClientX2 = 300, kClientY2 = 400;

constexpr int kIconDirectory = 18;
constexpr int kIconDirectorySelected = 27;
constexpr int kIconFile = 31;
constexpr int kIconFileSelected = 32;
constexpr int kIconOther = 33;
constexpr int kIconAttention = 34;
constexpr int kIconDrive = 36;

// Field colours: black text in a white box, sunken.
constexpr int kFieldText = 0, kFieldBox = 15, kFieldLight = 0, kFieldDark = 11;
constexpr int kPathWidth = 28, kPathShownWidth = 29, kMaskWidth = 13, kNameWidth = 14;

// What a row can show: the blank bar and the highlight are twelve
// characters wide.
constexpr size_t kRowNameChars = 12;
// The longest text of the hand-over record.
constexpr size_t kHandOverTextChars = 255;

constexpr int kMinusX1 = 275, kMinusY1 = 117, kMinusX2 = 293, kMinusY2 = 135;
constexpr int kPlusX1 = 275, kPlusY1 = 275, kPlusX2 = 293, kPlusY2 = 293;

int RowTop(int k) { return 16 * k + 111; }

// Linux names and paths can be far longer than the boxes; the box must not
// grow out of the window, so the text is cut to fit: a path keeps its end,
// a name its beginning.
std::string FitTail(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  return ".." + text.substr(text.size() - (width - 2));
}

std::string FitHead(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  return text.substr(0, width - 1) + "~";
}

// A name without a directory and without wildcards: only such a name can
// stand for one file of the listed directory.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/*?") == std::string::npos;
}

int NormalIcon(uint8_t attribute) {
  if (attribute == platform::kAttrDirectory) return kIconDirectory;
  if (attribute == platform::kAttrArchive) return kIconFile;
  return -1;
}

int SelectedIcon(uint8_t attribute) {
  if (attribute == platform::kAttrDirectory) return kIconDirectorySelected;
  if (attribute == platform::kAttrArchive) return kIconFileSelected;
  return -1;
}

}  // namespace

FileDialog::FileDialog(Kind kind, std::string mask, files::SavedFileKind saved)
    : kind_(kind), saved_(saved), FileMask(std::move(mask)) {}


void FileDialog::Setup() {
  // A dialog that ends without its confirm button hands over nothing.
  if (kind_ == Kind::Open)
    ClearOpenHandOver();
  else
    ClearSaveHandOver();

  drive_ = 0;
  path_ = platform::DriveDirectory(0);
  chosen_name_.clear();
  selected_row_ = previous_row_ = 0;
  entries_.clear();
  cursor_ = 0;
  rows_shown_ = 0;

  const bool open = kind_ == Kind::Open;
  if (!ui::OpenWindow(*this, kPage, kClientX1, kClientY1, kClientX2, kClientY2, 11, 8, 3, 3,
                      open ? "Open Datei" : "Save Datei"))
    return;

  ui::DrawFrame(50, 110, 300, 400, 11, 8, 3, 1, 1);
  ui::DrawFrame(55, 116, 295, 295, 8, 15, 11, 1, 1);
  ui::WriteText(55, 305, 0, "PATH:");
  ui::AddTextField(*this, 51, 320, kFieldText, kFieldBox, kFieldLight, kFieldDark, "", "EA_Path",
                   FitTail(path_, kPathWidth), kPathWidth, 10);
  ui::WriteText(55, 340, 0, "LUPE:");
  ui::AddTextField(*this, 51, 355, kFieldText, kFieldBox, kFieldLight, kFieldDark, "", "EA_DateiName",
                   FitHead(FileMask, kMaskWidth), kMaskWidth, 10);
  ui::WriteText(174, 340, 0, "DATEI:");
  ui::AddTextField(*this, 170, 355, kFieldText, kFieldBox, kFieldLight, kFieldDark, "", "EA_FileName",
                   FitHead(FileMask, kNameWidth), kNameWidth, 10);
  ui::DrawFrame(55, 375, 170, 395, 0, 15, 7, 1, 1);
  ui::WriteText(60, 381, 0, "A");
  ui::WriteText(96, 381, 0, "B");
  ui::WriteText(132, 381, 0, "C");
  ui::AddIconButton(*this, kIconDrive, 70, 380, 0, 1, 10, "LW_A");
  ui::AddIconButton(*this, kIconDrive, 106, 380, 0, 1, 10, "LW_B");
  ui::AddIconButton(*this, kIconDrive, 142, 380, 0, 1, 10, "LW_C");
  ui::AddButton(*this, 180, 375, 295, 395, 15, 0, 7, 0, 1, 0, 10, open ? "Open Datei" : "Save Datei",
                open ? "QOR_Open" : "QOR_Save");
  for (int k = 1; k <= kRows; ++k)
    ui::AddHotArea(*this, 65, RowTop(k), 285, RowTop(k) + 10, core::kTriggerLeftAny, "DateiWahl_" + std::to_string(k));
  ui::AddButton(*this, kMinusX1, kMinusY1, kMinusX2, kMinusY2, 15, 8, 7, 0, 1, 0, 10, "-", "Datei_-");
  ui::AddButton(*this, kPlusX1, kPlusY1, kPlusX2, kPlusY2, 15, 8, 7, 0, 1, 0, 10, "+", "Datei_+");
  ui::DrawFrame(275, 135, 293, 275, 0, 7, 8, 1, 1);
  ui::DrawFrame(275, 140, 293, 234, 15, 8, 7, 1, 1);

  if (!Rebuild(path_)) ShowFirstPage();
}

void FileDialog::HandleCommand(const core::WidgetId& id) {
  if (id == core::CloseId(kPage)) {
    Close();
  } else if (id == "EA_DateiName") {
    FileMask = TextResult;
    Rebuild(path_);
  } else if (id == "EA_Path") {
    Rebuild(TextResult);
  } else if (id == "LW_A") {
    ChangeDrive(1);
  } else if (id == "LW_B") {
    ChangeDrive(2);
  } else if (id == "LW_C") {
    // The open dialog's "C" is the current drive, the save dialog's drive C.
    ChangeDrive(kind_ == Kind::Open ? 0 : 3);
  } else if (id == "EA_FileName") {
    if (kind_ == Kind::Open)
      CheckTypedName(TextResult);
    else
      chosen_name_ = TextResult;
  } else if (id.starts_with("DateiWahl_")) {
    int k = 0;
    const char* first = id.data() + 10;
    auto [end, ec] = std::from_chars(first, id.data() + id.size(), k);
    if (ec == std::errc() && end == id.data() + id.size()) ClickRow(k);
  } else if (id == "Datei_-") {
    PageBack();
  } else if (id == "Datei_+") {
    PageForward();
  } else if ((id == "QOR_Open" && kind_ == Kind::Open) || (id == "QOR_Save" && kind_ == Kind::Save)) {
    Confirm();
  }
}

void FileDialog::Done() {
  entries_.clear();
  ClosePage(kPage);
  QuitLoop = 1;
}

// The program's current directory is left as it was found: the dialog only
// enters a directory to learn how the system spells it.
bool FileDialog::EnterDirectory(const std::string& target, std::string& entered) const {
  if (target.empty()) return false;
  // A relative path goes on from the directory shown.
  const std::string full = target.front() == '/' ? target : platform::JoinPath(path_, target);
  const std::string remembered = platform::CurrentDirectory();
  // A directory whose name cannot be spelt back could not be returned to.
  if (!platform::ChangeDirectory(remembered)) return false;
  if (!platform::ChangeDirectory(full)) return false;
  entered = platform::CurrentDirectory();
  platform::ChangeDirectory(remembered);
  // The hand-over record could not carry a longer one.
  return entered.size() <= kHandOverTextChars;
}

// The listing of a new path, mask, drive or directory. A path that cannot be
// entered leaves the previous one, and its listing, in place.
bool FileDialog::Rebuild(const std::string& target) {
  std::string entered;
  const bool ok = EnterDirectory(target, entered);
  if (ok) {
    path_ = entered;
    if (drive_ != 0) platform::SetDriveDirectory(drive_, path_);
  }
  ShowPathBox();
  ShowMaskBox();
  if (!ok) return false;
  entries_ = ListDirectory(path_, FileMask);
  ShowFirstPage();
  return true;
}

void FileDialog::ChangeDrive(uint8_t drive) {
  const uint8_t previous = drive_;
  drive_ = drive;
  if (!Rebuild(platform::DriveDirectory(drive))) drive_ = previous;
}

void FileDialog::ShowPathBox() {
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  ui::ShowText(51 + at.dx, 320 + at.dy, kFieldText, kFieldBox, kFieldLight, kFieldDark, "",
               FitTail(path_, kPathShownWidth), kPathShownWidth);
}

void FileDialog::ShowMaskBox() {
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  ui::ShowText(51 + at.dx, 355 + at.dy, kFieldText, kFieldBox, kFieldLight, kFieldDark, "",
               FitHead(FileMask, kMaskWidth), kMaskWidth);
}

void FileDialog::ShowNameBox(const std::string& name) {
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  ui::ShowText(170 + at.dx, 355 + at.dy, kFieldText, kFieldBox, kFieldLight, kFieldDark, "",
               FitHead(name, kNameWidth), kNameWidth);
}

void FileDialog::ShowFirstPage() {
  cursor_ = 0;
  if (!entries_.empty()) {
    PageForward();
    return;
  }
  // Nothing to list: the rows of the previous directory must not stay
  // behind, or a click would choose a name from there.
  platform::HidePointer();
  ClearSelection();
  rows_shown_ = 0;
  for (int k = 1; k <= kRows; ++k) ShowEmptyRow(k, true);
  platform::ShowPointer();
}

void FileDialog::PageForward() {
  if (cursor_ >= entries_.size()) return;
  platform::HidePointer();
  ClearSelection();
  FillRowsForward();
  platform::ShowPointer();
}

// Back to the page before the one shown; the first page has none.
void FileDialog::PageBack() {
  const size_t first_shown = cursor_ - size_t(rows_shown_);
  if (first_shown == 0) return;
  platform::HidePointer();
  ClearSelection();
  const size_t back = size_t(rows_shown_) + kRows;
  cursor_ = cursor_ > back ? cursor_ - back : 0;
  FillRowsForward();
  platform::ShowPointer();
}

void FileDialog::FillRowsForward() {
  rows_shown_ = 0;
  for (int k = 1; k <= kRows; ++k) {
    if (cursor_ < entries_.size()) {
      ShowEntry(k, entries_[cursor_++]);
      ++rows_shown_;
    } else {
      ShowEmptyRow(k, true);
    }
  }
}

void FileDialog::ShowEntry(int k, const ListingEntry& entry) {
  rows_[k] = {entry.found.name, entry.found.attribute};
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  const int x = 100 + at.dx, y = 16 * k + 113 + at.dy;
  ui::WriteText(x, y, 11, std::string(kRowNameChars, char(219)));
  const int icon = NormalIcon(entry.found.attribute);
  DrawRowIcon(k, icon < 0 ? kIconOther : icon);
  ui::WriteText(x, y, 0, FitHead(entry.found.name, kRowNameChars));
}

void FileDialog::ShowEmptyRow(int k, bool draw_icon) {
  rows_[k] = {};
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  ui::WriteText(100 + at.dx, 16 * k + 113 + at.dy, 11, std::string(kRowNameChars, char(219)));
  if (draw_icon) DrawRowIcon(k, kIconOther);
}

void FileDialog::DrawRowIcon(int k, int icon) {
  platform::HidePointer();
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  ui::DrawIcon(65 + at.dx, RowTop(k) + at.dy, icon);
  platform::ShowPointer();
}

void FileDialog::DrawHighlight(int k, bool on) {
  platform::HidePointer();
  platform::SetDrawColour(on ? 12 : 11);
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  platform::DrawRectangle(98 + at.dx, RowTop(k) + at.dy, 198 + at.dx, RowTop(k) + 10 + at.dy);
  platform::ShowPointer();
}

// The row loses its highlight and gets its normal icon back.
void FileDialog::Unselect(int k) {
  if (k < 1 || k > kRows) return;
  const int icon = NormalIcon(rows_[k].attribute);
  if (icon >= 0) DrawRowIcon(k, icon);
  DrawHighlight(k, false);
}

void FileDialog::ClearSelection() {
  if (selected_row_ >= 1 && selected_row_ <= kRows) DrawHighlight(selected_row_, false);
  selected_row_ = previous_row_ = 0;
}

// The row hot areas reach under the page buttons; a click that a page button
// took is not a click on a row as well (twice on "-" would enter ".").
bool FileDialog::OnPageButton() const {
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  auto inside = [&](int x1, int y1, int x2, int y2) {
    return x1 + at.dx <= MouseX && MouseX < x2 + at.dx && y1 + at.dy <= MouseY && MouseY < y2 + at.dy;
  };
  return inside(kMinusX1, kMinusY1, kMinusX2, kMinusY2) || inside(kPlusX1, kPlusY1, kPlusX2, kPlusY2);
}

void FileDialog::ClickRow(int k) {
  if (k < 1 || k > kRows || OnPageButton()) return;
  previous_row_ = selected_row_;
  selected_row_ = uint8_t(k);
  if (k == previous_row_ && k <= rows_shown_) {
    ActivateRow(k);
    return;
  }
  platform::HidePointer();
  if (k > rows_shown_) {
    if (previous_row_ != 0) Unselect(previous_row_);
  } else {
    if (previous_row_ >= 1 && previous_row_ <= rows_shown_) Unselect(previous_row_);
    const int icon = SelectedIcon(rows_[k].attribute);
    if (icon >= 0) DrawRowIcon(k, icon);
    DrawHighlight(k, true);
  }
  platform::ShowPointer();
}

void FileDialog::ActivateRow(int k) {
  const Row row = rows_[k];  // the rebuild below refills the rows
  if (row.attribute == platform::kAttrArchive) {
    chosen_name_ = row.name;
    ShowNameBox(chosen_name_);
  } else if (row.attribute == platform::kAttrDirectory) {
    // "." leads to the root of the selected drive, ".." to the parent.
    const std::string base = row.name == "." ? platform::DriveRoot(drive_) : path_;
    Rebuild(platform::JoinPath(base, row.name));
  }
}

// The open dialog takes a typed name only for a file that is there; a
// wildcard names no file, and a caller could not open it.
void FileDialog::CheckTypedName(const std::string& typed) {
  const uint8_t attribute = IsPlainName(typed) ? platform::FileAttribute(platform::JoinPath(path_, typed)) : 0;
  if (attribute == platform::kAttrArchive || attribute == platform::kAttrReadOnly) {
    chosen_name_ = typed;
    return;
  }
  ui::MessageBox(*this, "Ok", kIconAttention, "Datei nicht gefunden !", ui::TitleLine());
  ShowNameBox(chosen_name_);
}

void FileDialog::Confirm() {
  if (path_.size() > kHandOverTextChars) return;
  if (kind_ == Kind::Save && !chosen_name_.empty()) {
    // A name with a directory in it would land somewhere else; a name that
    // leaves nothing once its extension is gone names no file.
    const std::vector<std::string> written =
        IsPlainName(chosen_name_) ? files::SavedFileNames(saved_, chosen_name_) : std::vector<std::string>{};
    bool refused = written.empty(), exists = false;
    for (const std::string& name : written) {
      const uint8_t attribute = IsPlainName(name) ? platform::FileAttribute(platform::JoinPath(path_, name))
                                                  : platform::kAttrDirectory;
      // A directory or a device cannot be written as a file.
      refused = refused || attribute == platform::kAttrDirectory || attribute == platform::kAttrSpecial;
      exists = exists || attribute != 0;
    }
    if (refused) {
      ui::MessageBox(*this, "Ok", kIconAttention, platform::Cp437("Ungültiger Dateiname !"), ui::TitleLine());
      return;
    }
    if (exists) {
      ui::QuestionBox(*this, "Ok", "Nein", kIconAttention, "Achtung vorhandene Datei wird",
                      platform::Cp437("überschrieben !"));
      if (DialogResult != 1) return;
    }
  }
  HandOver();
}

void FileDialog::HandOver() {
  HandOverRecord.HandOverName = chosen_name_;
  HandOverRecord.HandOverDir = path_;
  // Setup created the file; it is opened, not created.
  files::WriteHandOver(kind_ == Kind::Open ? files::kOpenHandOverFile : files::kSaveHandOverFile, HandOverRecord,
                       false);
  HandleCommand(core::CloseId(kPage));
}

}  // namespace screens
