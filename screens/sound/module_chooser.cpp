/*
 * Runs a scrolling list of module names in a grey window. Open builds the rows' hot areas, the
 * buttons and the slider, then has the owning screen fill the list through "SetListe". A row
 * stands for record ListTop + row, and ListTop follows the slider. Each refill drops the choice,
 * so SelRow and SelRecord hold only for the current scroll position.
 */
#include "screens/sound/module_chooser.h"

#include "files/module_files.h"
#include "platform/mouse.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/message_box.h"
#include "ui/slider.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kRowX = 320, kRowY = 215, kRowPitch = 16, kRowChars = 11;
constexpr int kNameColour = 0, kChosenColour = 12, kBlankColour = 15;
constexpr int kRowTrigger = 15;  // rows answer a double click only

}  // namespace

bool ModuleChooser::Open(core::Module& m) {
  SelRow = -1;
  SelRecord = -1;
  if (!ui::OpenGreyWindow(m, kPage, 300, 220, 450, 420, ui::TitleLine())) return false;
  for (int i = 0; i < kRows; ++i)
    ui::AddHotArea(m, 310, 213 + kRowPitch * i, 390, 225 + kRowPitch * i, kRowTrigger,
                   kRowPrefix + std::to_string(i));
  ui::DrawFrame(300, 200, 450, 400, 15, 8, 7, 1, 1);
  ui::DrawFrame(305, 205, 427, 395, 8, 7, 15, 1, 1);
  ui::AddButton(m, 300, 400, 375, 420, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, "OK", "CMod_OK");
  ui::AddButton(m, 375, 400, 450, 420, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, "EXIT", "CMod_Exit");
  ui::AddVSlider(m, 427, 205, 395, 1, 10, ChooserCount - 2, 0, "SetListe");
  // The position must be reset before "SetListe", since ShowList takes ListTop from it.
  m.SliderPosition = 0;
  m.HandleCommand("SetListe");
  return true;
}

void ModuleChooser::DrawRow(core::Module& m, int row, int colour, const std::string& name) {
  const ui::Offset d = ui::WindowOffset(m, kPage);
  const int x = d.dx + kRowX, y = d.dy + kRowY + kRowPitch * row;
  // Full blocks wipe the whole row first, or a shorter name would leave the end of the old one
  // standing.
  ui::WriteText(x, y, kBlankColour, std::string(kRowChars, char(219)));
  if (colour >= 0) ui::WriteText(x, y, colour, name.substr(0, kRowChars));
}

void ModuleChooser::ShowList(core::Module& m) {
  platform::PointerHidden hidden;
  ListTop = int16_t(m.SliderPosition + 1);
  // With ListTop 1 and five modules last is 5, so rows 5 to 10 are blanked.
  const int last = ListTop + kRows - 1 < ChooserCount ? ListTop + kRows - 1 : ChooserCount;
  for (int row = 0; row < kRows; ++row) {
    const int r = ListTop + row;
    if (r <= last) {
      m.ModuleRecord = files::ReadWorkingModule(r);
      DrawRow(m, row, kNameColour, m.ModuleRecord.Name);
    } else {
      DrawRow(m, row, -1, "");
    }
  }
  SelRow = -1;
  SelRecord = -1;
}

void ModuleChooser::ChooseRow(core::Module& m, int row) {
  if (row < 0 || row >= kRows || ListTop + row > ChooserCount) return;
  platform::PointerHidden hidden;
  // The old row is repainted while SelRow still names it.
  if (SelRow >= 0) DrawRow(m, SelRow, kNameColour, files::ReadWorkingModule(ListTop + SelRow).Name);
  m.ModuleRecord = files::ReadWorkingModule(ListTop + row);
  SelRecord = int16_t(ListTop + row);
  SelRow = int16_t(row);
  DrawRow(m, row, kChosenColour, m.ModuleRecord.Name);
}

}  // namespace screens
