/*
 * Shows the working modules nine rows at a time and appends an entry made from one of them to the
 * working list. Setup builds the window and the first rows; slider moves, row clicks and the two
 * buttons then come in through HandleCommand. Top and Selection tie rows to module numbers, and
 * ModuleRecord, filled by drawing rows as well as by clicking, is what ADD turns into the entry.
 */
#include "screens/video/module_picker.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "core/widget_id.h"
#include "files/module_files.h"
#include "files/video_list.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/icon.h"
#include "ui/slider.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kModuleIcon = 31, kEmptyIcon = 33;
constexpr int kPanelColour = 11, kHighlightColour = 12;
constexpr int kNameX = 210, kNameY = 362, kNameWidth = 10;
constexpr std::string_view kNameLabel = "Modul: ";
constexpr int kRowsPageStep = 9;

int RowY(int row) { return 16 * row; }  // rows are laid out 16 pixels apart

}  // namespace

void ModulePicker::Setup() {
  CurrentPage = kPage;
  Selection = -1;
  ListName = "Noname";
  ModuleCount = files::ReadModuleCount();
  if (!ui::OpenWindow(*this, kPage, 200, 200, 370, 405, 11, 8, 3, 15, "New VModul")) return;
  ui::DrawFrame(200, 201, 352, 353, 8, 15, kPanelColour, 1, 1);
  ui::DrawFrame(200, 353, 370, 405, 11, 8, 3, 1, 1);
  ui::ShowText(kNameX, kNameY, 0, kPanelColour, 0, 7, kNameLabel, ListName, kNameWidth);
  ui::AddButton(*this, 210, 380, 280, 400, 15, 0, 7, 0, 1, 0, 10, "ADD", "QOR_ADDMod");
  ui::AddButton(*this, 290, 380, 360, 400, 15, 0, 7, 0, 1, 0, 10, "UNDO", core::CloseId(kPage));
  // Position 0 puts module 1 in the top row, hence one less than the count; the floor of 0 keeps
  // an empty file from giving a negative end.
  ui::AddVSlider(*this, 352, 201, 353, 1, kRowsPageStep, std::max(0, ModuleCount - 1), 0, "WahlBalken");
  for (int r = 1; r <= kRows; ++r)
    ui::AddHotArea(*this, 208, 191 + RowY(r), 345, 203 + RowY(r), core::kTriggerLeftAny, RowId(r));
  ShowModuleRows(1);
}

void ModulePicker::HandleCommand(const core::WidgetId& id) {
  if (id == core::CloseId(kPage)) {
    Close();
  } else if (id == "WahlBalken") {
    ModuleCount = files::ReadModuleCount();
    ShowModuleRows(SliderPosition + 1);
  } else if (id.starts_with("DateiWahl_")) {
    // The digits start after the ten characters of the prefix; text without a number gives 0 and
    // fails the range test.
    const int row = std::atoi(id.c_str() + 10);
    if (row >= 1 && row <= kRows) ClickRow(row);
  } else if (id == "QOR_ADDMod") {
    AddEntryFromModule();
    HandleCommand(core::CloseId(kPage));
  }
}

void ModulePicker::ShowModuleRows(int top) {
  // The old mark is wiped while Top still holds the old value, which its row is worked out from:
  // module 12 under Top 10 sits in row 3.
  if (Selection != -1) DrawHighlight(Selection - Top + 1, kPanelColour);
  Selection = -1;
  Top = int16_t(top);
  for (int r = 1; r <= kRows; ++r) {
    const int m = top + r - 1;
    const bool filled = m <= ModuleCount;
    if (filled) {
      // Each filled row overwrites the record of the one before, so with 20 modules and top 5 it
      // ends up holding module 13.
      ModuleRecord = files::ReadWorkingModule(m);
      module_read_ = true;
    }
    DrawRow(r, filled);
  }
}

void ModulePicker::DrawRow(int row, bool filled) {
  const ui::Offset d = ui::WindowOffset(*this, kPage);
  const int y = RowY(row);
  {
    platform::PointerHidden hidden;
    ui::DrawIcon(d.dx + 210, d.dy + 192 + y, filled ? kModuleIcon : kEmptyIcon);
  }
  const std::string bar(filled ? 10 : 11, char(219));
  ui::WriteText(d.dx + 250, d.dy + 194 + y, kPanelColour, bar);
  if (filled) ui::WriteText(d.dx + 250, d.dy + 194 + y, 0, ModuleRecord.Name);
}

void ModulePicker::DrawHighlight(int row, int colour) {
  if (row < 1 || row > kRows) return;
  const ui::Offset d = ui::WindowOffset(*this, kPage);
  platform::PointerHidden hidden;
  platform::SetDrawColour(colour);
  platform::DrawRectangle(d.dx + 208, d.dy + 191 + RowY(row), d.dx + 345, d.dy + 204 + RowY(row));
}

void ModulePicker::ShowChosenName(const std::string& name) {
  const ui::Offset d = ui::WindowOffset(*this, kPage);
  ui::ShowText(d.dx + kNameX, d.dy + kNameY, 0, kPanelColour, 0, 7, kNameLabel, name, kNameWidth);
}

// A click on the marked row reads its module and shows the name; a click on another filled row
// only sets the mark there. With Top 5, row 3 means module 7. A row past the count changes
// nothing.
void ModulePicker::ClickRow(int row) {
  const int m = Top + row - 1;
  if (Selection != -1 && Selection == m) {
    ModuleRecord = files::ReadWorkingModule(m);
    module_read_ = true;
    ShowChosenName(ModuleRecord.Name);
  } else if (Selection != -1 && m <= ModuleCount) {
    DrawHighlight(Selection - Top + 1, kPanelColour);
  }
  if (m <= ModuleCount) {
    DrawHighlight(row, kHighlightColour);
    Selection = int16_t(m);
  }
}

// The module last read: the one taken over with the second click or, when
// none was, the last one shown. Without any module there is nothing to add.
void ModulePicker::AddEntryFromModule() {
  if (!module_read_) return;
  EntryBuffer = files::EntryFromModule(ModuleRecord);
  files::AppendWorkingEntry(EntryBuffer);
}

void ModulePicker::Done() {
  ClosePage(kPage);
  QuitLoop = 1;
}

}  // namespace screens
