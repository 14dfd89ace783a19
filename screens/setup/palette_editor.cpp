/*
 * Edits the 16 screen colours in memory and on the screen at the same time. A click on a colour
 * field makes it current and moves the three sliders to its levels; a slider movement then changes
 * one component of that colour in palette_ and its register at once. The file is written only
 * after the save question is answered with 1, and current_colour_ is the link between the fields,
 * the sliders and the sample.
 */
#include "screens/setup/palette_editor.h"

#include <algorithm>
#include <string>

#include "core/widget_id.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/record_file.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/message_box.h"
#include "ui/slider.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kClientX1 = 100, kClientY1 = 200;
// Also the sliders' top position, so a slider position is the level itself and needs no
// conversion.
constexpr int kMaxLevel = 63;

}  // namespace

void PaletteEditor::LoadAndApply(const std::string& file_name) {
  palette_ = files::ReadPaletteFile(file_name);
  // The colour registers hold six bits: a level above 63 from a hand-made
  // file is taken as full, so the palette stays what the screen shows and
  // what the sliders can reach.
  for (auto* component : {&palette_.red, &palette_.green, &palette_.blue})
    for (uint8_t& level : *component) level = std::min<uint8_t>(level, kMaxLevel);
  // Comes after the limiting, so that the registers and palette_ hold the same levels.
  files::ApplyPalette(palette_);
}

void PaletteEditor::Setup() {
  current_colour_ = 11;
  // Runs before the window is opened, so the standard palette is applied even if Setup then
  // returns early.
  LoadAndApply(files::kStandardPaletteFile);
  if (!ui::OpenGreyWindow(*this, kPage, kClientX1, kClientY1, 388, 347, "Palette Modul")) return;

  ui::AddVSlider(*this, 120, 220, 330, 1, 4, kMaxLevel, 0, "BRot");
  ui::WriteText(126, 335, 0, "R");
  ui::AddVSlider(*this, 150, 220, 330, 1, 4, kMaxLevel, 0, "BGruen");
  ui::WriteText(156, 335, 0, "G");
  ui::AddVSlider(*this, 180, 220, 330, 1, 4, kMaxLevel, 0, "BBlau");
  ui::WriteText(186, 335, 0, "B");

  platform::HidePointer();
  platform::SetDrawColour(0);
  // One pixel outside the area FillSample paints, so refilling the sample leaves this outline
  // intact.
  platform::DrawRectangle(209, 219, 371, 271);
  platform::ShowPointer();
  FillSample({});

  ui::AddButton(*this, 210, 280, 370, 300, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, "USE DEFAULT", "LoadPalette");
  ui::AddButton(*this, 210, 310, 370, 330, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, "SAVE PALETTE", "SavePalette");
  for (int j = 0; j < 16; ++j) {
    const std::string number = std::to_string(j);
    // A flood fill cannot fill black up to a black outline, so the face of
    // colour 0 is laid down first.
    if (j == 0) ui::FillLines(100, 181, 118, 199, 0);
    // Sixteen fields of 18 pixels fill the window's width exactly: colour 0 starts at x = 100 and
    // colour 15 ends at 100 + 18 * 16 = 388.
    ui::AddButton(*this, 100 + 18 * j, 181, 118 + 18 * j, 199, 15, 0, j, 0, 1, 0, core::event::kLeftClick, number,
                  "Col_" + number);
  }
}

void PaletteEditor::Done() {
  ClosePage(kPage);
  QuitLoop = 1;
}

void PaletteEditor::FillSample(ui::Offset at) {
  // Filled by colour number, so a later change of that colour's register shows here without a
  // repaint.
  ui::FillLines(210 + at.dx, 220 + at.dy, 370 + at.dx, 270 + at.dy, current_colour_);
}

void PaletteEditor::ChooseColour(int colour) {
  current_colour_ = uint8_t(colour);
  FillSample(ui::WindowOffset(*this, kPage));
  ui::SetSlider(*this, kMaxLevel, palette_.red[current_colour_], "BRot");
  ui::SetSlider(*this, kMaxLevel, palette_.green[current_colour_], "BGruen");
  ui::SetSlider(*this, kMaxLevel, palette_.blue[current_colour_], "BBlau");
}

// The component must be one of palette_'s own arrays, because the register is then set from
// palette_. A level of 70 would be stored as 63, a negative one as 0.
void PaletteEditor::SetComponent(std::array<uint8_t, 16>& component, int level) {
  component[current_colour_] = uint8_t(std::clamp(level, 0, kMaxLevel));
  files::ApplyPaletteColour(palette_, current_colour_);
}

void PaletteEditor::HandleCommand(const core::WidgetId& id) {
  if (id == core::CloseId(kPage)) {
    Close();
  } else if (id == "BRot") {
    SetComponent(palette_.red, SliderPosition);
  } else if (id == "BGruen") {
    SetComponent(palette_.green, SliderPosition);
  } else if (id == "BBlau") {
    SetComponent(palette_.blue, SliderPosition);
  } else if (id.starts_with("Col")) {
    // This check keeps current_colour_ a valid index into the 16-entry arrays.
    if (const int colour = core::NumberAfter(id, "Col_"); colour >= 0 && colour <= 15) ChooseColour(colour);
  } else if (id == "SavePalette") {
    ui::QuestionBox(*this, "Ja", "Nein", 11, "Palette speichern ?", ui::TitleLine());
    if (DialogResult == 1) files::WritePaletteFile(files::kUserPaletteFile, palette_);
  } else if (id == "LoadPalette") {
    // Nothing has been saved yet: keep the palette and stay open.
    if (platform::FileExists(files::kUserPaletteFile)) LoadAndApply(files::kUserPaletteFile);
  }
}

}  // namespace screens
