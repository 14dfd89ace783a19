/*
 * Edits a copy of the setup record: Setup reads the file into record_, the sliders and the palette
 * switch change that copy, and AskToSave writes it back after a confirmed question. HandleCommand
 * finds the method for a widget id in a table, and the method takes its value from SliderPosition.
 * EditedLamp selects the lamp that the colour, letter and channel controls refer to, so whenever
 * it changes ShowEditedLamp must bring all of them up to date. Drawing after Setup adds
 * WindowOffset, since the window can be moved.
 */
#include "screens/setup/setup_editor.h"

#include <algorithm>
#include <string>

#include "core/command_table.h"
#include "core/widget_id.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/message_box.h"
#include "ui/slider.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kClientX1 = 100, kClientY1 = 150;

// The upper group's boxes: light text on dark grey; the lower group's on cyan.
struct BoxColours {
  int text, box, light, dark;
};
constexpr BoxColours kUpperBox{15, 8, 0, 7};
constexpr BoxColours kLowerBox{15, 3, 0, 11};
constexpr int kBoxWidth = 4;

// Callers pass the coordinates of the undragged window; the offset is added here and in
// ShowTextAt.
void ShowNumberAt(ui::Offset at, int x, int y, const BoxColours& c, int value) {
  ui::ShowNumber(x + at.dx, y + at.dy, c.text, c.box, c.light, c.dark, "", value, kBoxWidth);
}

void ShowTextAt(ui::Offset at, int x, int y, const BoxColours& c, std::string_view text) {
  ui::ShowText(x + at.dx, y + at.dy, c.text, c.box, c.light, c.dark, "", text, kBoxWidth);
}

// A hand-made or damaged "LICHT.SUP" may hold anything. The editor takes
// the values as its sliders can show them (lamp count 1..8, colours 2..15,
// letters "A".."Z", channels 0..7, the palette switch on or off), so what
// it shows is what it saves. Lamps beyond the count are left as they are
// until a larger count shows them.
void TakeAsShown(files::SetupRecord& r) {
  // Limited first because it bounds the loop below: a stored 0 becomes 1 and a stored 200 becomes
  // 8, which also leaves at least one lamp to edit.
  r.LampCount = uint8_t(std::clamp<int>(r.LampCount, 1, 8));
  for (int i = 0; i < r.LampCount; ++i) {
    r.LampColour[i] = uint8_t(std::clamp<int>(r.LampColour[i], 2, 15));
    r.LampLetter[i] = uint8_t(std::clamp<int>(r.LampLetter[i], 'A', 'Z'));
    // The channel is unsigned, so only the upper end needs a limit: 9 becomes 7.
    r.LampChannel[i] = uint8_t(std::min<int>(r.LampChannel[i], 7));
  }
  // Any value but 1 counts as off, so a stored 5 becomes 0.
  r.PaletteOn = r.PaletteOn == 1 ? 1 : 0;
}

}  // namespace

void SetupEditor::Setup() {
  record_ = files::ReadSetupFile();
  // Must come before the widgets are made, because their start positions are computed from these
  // values and have to lie within the sliders' ranges.
  TakeAsShown(record_);
  EditedLamp = 1;
  if (!ui::OpenGreyWindow(*this, kPage, kClientX1, kClientY1, 433, 450, "SetUp")) return;
  // The window has just been opened at its home position, so no offset applies yet.
  const ui::Offset at{};

  platform::HidePointer();
  platform::SetDrawColour(0);
  platform::DrawRectangle(110, 140, 423, 225);
  platform::DrawRectangle(110, 228, 423, 362);
  platform::DrawRectangle(110, 365, 423, 440);
  platform::ShowPointer();

  const int count = record_.LampCount;
  ui::WriteText(120, 155, 0, "ANZAHL LAMPEN: ");
  // Slider positions start at 0 while the count starts at 1, so the position is the count less
  // one: 8 lamps give position 7.
  ui::AddHSlider(*this, 240, 360, 150, 1, 2, 7, count - 1, "SetAnzLamp");
  ShowLampCount(at);

  ui::WriteText(120, 180, 0, "PORT ADRESSE : ");
  ui::AddHSlider(*this, 240, 360, 175, 1, 1, 1, 0, "SetPortAdresse");
  ShowTextAt(at, 370, 180, kUpperBox, "287H");

  ui::WriteText(120, 205, 0, "BEARB. LAMPE : ");
  ui::AddHSlider(*this, 240, 360, 200, 1, 2, count - 1, 0, "SetLampe");
  ShowEditedLampNumber(at);

  ui::WriteText(120, 240, 0, "FARBE:      KENNUNG: ");
  ui::WriteText(340, 240, 0, "KANAL: ");
  const int i = EditedIndex();
  // Here too the position is the value less its lowest one: colour 2 stands at 0 and colour 15 at
  // 13. The letters work alike, with "A" at 0 and "Z" at 25.
  ui::AddVSlider(*this, 176, 240, 320, 1, 2, 13, record_.LampColour[i] - 2, "SetFarbe");
  ShowColour(at);
  ui::AddVSlider(*this, 288, 240, 320, 1, 5, 25, record_.LampLetter[i] - 'A', "SetKennung");
  ShowLetter(at);
  ui::AddVSlider(*this, 396, 240, 320, 1, 2, 7, record_.LampChannel[i], "SetKanal");
  ShowChannel(at);

  ui::WriteText(120, 340, 0, "BEISPIEL: ");
  DrawExampleLamp(at);
  ui::AddButton(*this, 250, 333, 414, 354, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, "SAVE SET-UP DATEI",
                "SaveSetUp");

  ui::WriteText(120, 379, 0, "Palette (On/OFF): ");
  // The stored switch serves directly as the button's pressed state, which is why it has to be
  // exactly 0 or 1.
  ui::AddButton(*this, 264, 375, 281, 392, 15, 8, 7, 0, 1, record_.PaletteOn, core::kTriggerLeftAny, "",
                "SetPalStat");
}

void SetupEditor::Done() {
  ClosePage(kPage);
  // Nothing is written on the way out; changes reach the file only through AskToSave.
  QuitLoop = 1;
}

void SetupEditor::ShowLampCount(ui::Offset at) { ShowNumberAt(at, 370, 155, kUpperBox, record_.LampCount); }

void SetupEditor::ShowEditedLampNumber(ui::Offset at) { ShowNumberAt(at, 370, 205, kUpperBox, EditedLamp); }

void SetupEditor::ShowColour(ui::Offset at) {
  ShowNumberAt(at, 116, 255, kLowerBox, record_.LampColour[EditedIndex()]);
}

void SetupEditor::ShowLetter(ui::Offset at) {
  ShowTextAt(at, 212, 255, kLowerBox, std::string(1, char(record_.LampLetter[EditedIndex()])));
}

void SetupEditor::ShowChannel(ui::Offset at) {
  // Channels are stored as 0..7 but shown as 1..8.
  ShowNumberAt(at, 336, 255, kLowerBox, record_.LampChannel[EditedIndex()] + 1);
}

void SetupEditor::DrawExampleLamp(ui::Offset at) {
  const int colour = record_.LampColour[EditedIndex()];
  const int x = 211 + at.dx, y = 335 + at.dy;
  platform::HidePointer();
  ui::DrawFrame(x, y, x + 17, y + 17, 15, 0, colour, 1, 1);
  // Written in the lamp's own colour at the letter's place; the black letter must follow, or it
  // would be painted over. With 8-pixel characters the offset of 5 centres it in the 18-pixel box:
  // 5 + 8 + 5.
  ui::WriteText(x + 5, y + 5, colour, "\xDB");
  ui::WriteText(x + 5, y + 5, 0, std::string(1, char(record_.LampLetter[EditedIndex()])));
  platform::ShowPointer();
}

void SetupEditor::ShowEditedLamp() {
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  const int i = EditedIndex();
  ShowEditedLampNumber(at);
  // The maximum and the subtracted base must match those given in Setup, or the slider would show
  // a different value from the box beside it.
  ui::SetSlider(*this, 13, record_.LampColour[i] - 2, "SetFarbe");
  ShowColour(at);
  ui::SetSlider(*this, 25, record_.LampLetter[i] - 'A', "SetKennung");
  ShowLetter(at);
  ui::SetSlider(*this, 7, record_.LampChannel[i], "SetKanal");
  ShowChannel(at);
  DrawExampleLamp(at);
}

void SetupEditor::TogglePalette() {
  record_.PaletteOn = record_.PaletteOn == 1 ? 0 : 1;
  // The button's rectangle has followed any drag of the window.
  for (auto& b : CurrentPageRef().Buttons) {
    if (b->Id != "SetPalStat") continue;
    // The button keeps its own copy of the state, so both it and the record are changed before the
    // bevel is redrawn.
    b->Pressed = record_.PaletteOn;
    ui::DrawButtonBevel(b->X1, b->Y1, b->X2, b->Y2, b->Pressed, b->BevelInset);
  }
}

void SetupEditor::HandleCommand(const core::WidgetId& id) {
  using E = SetupEditor;
  // The ids must be spelled as in Setup, where the widgets are made.
  static constexpr core::Command<E> kCommands[] = {
      {core::CloseId(kPage), core::kAlways, &E::Close},  // unsaved changes are dropped
      {"SetAnzLamp", core::kAlways, &E::SetLampCount},
      {"SetPortAdresse", core::kAlways, &E::ShowPortAddress},
      {"SetLampe", core::kAlways, &E::ChooseLamp},
      {"SetFarbe", core::kAlways, &E::SetColour},
      {"SetKennung", core::kAlways, &E::SetLetter},
      {"SetKanal", core::kAlways, &E::SetChannel},
      {"SaveSetUp", core::kAlways, &E::AskToSave},
      {"SetPalStat", core::kAlways, &E::TogglePalette},
  };
  core::RunCommand(*this, kCommands, id);
}

// Slider positions stay within their ranges, so every value set below is
// one the sliders offer.

void SetupEditor::SetLampCount() {
  record_.LampCount = uint8_t(std::clamp<int>(SliderPosition, 0, 7) + 1);
  // A larger count may bring in lamps not yet limited, so this has to run before any of them is
  // shown. Lowering the count erases nothing: raising it again brings back the same lamps.
  TakeAsShown(record_);
  ShowLampCount(ui::WindowOffset(*this, kPage));
  // The lamp slider gets a new range as well: position 4 of the count slider means 5 lamps, so
  // lamps are then chosen with positions 0..4. It returns to 0 to agree with EditedLamp = 1, which
  // is valid for every count.
  ui::SetSlider(*this, record_.LampCount - 1, 0, "SetLampe");
  EditedLamp = 1;
  ShowEditedLamp();
}

void SetupEditor::ShowPortAddress() {
  ShowTextAt(ui::WindowOffset(*this, kPage), 370, 180, kUpperBox, SliderPosition != 0 ? "289H" : "287H");
}

void SetupEditor::ChooseLamp() {
  // Position 2 chooses lamp 3. The upper limit is at least 1 because LampCount is never below 1
  // here, as clamp requires.
  EditedLamp = int16_t(std::clamp<int>(SliderPosition + 1, 1, record_.LampCount));
  ShowEditedLamp();
}

void SetupEditor::SetColour() {
  // Position 5 stores colour 7. Only the number box and the example depend on the colour, so only
  // these are redrawn.
  record_.LampColour[EditedIndex()] = uint8_t(std::clamp<int>(SliderPosition, 0, 13) + 2);
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  ShowColour(at);
  DrawExampleLamp(at);
}

void SetupEditor::SetLetter() {
  record_.LampLetter[EditedIndex()] = uint8_t('A' + std::clamp<int>(SliderPosition, 0, 25));
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  ShowLetter(at);
  DrawExampleLamp(at);
}

void SetupEditor::SetChannel() {
  record_.LampChannel[EditedIndex()] = uint8_t(std::clamp<int>(SliderPosition, 0, 7));
  ShowChannel(ui::WindowOffset(*this, kPage));
}

void SetupEditor::AskToSave() {
  ui::QuestionBox(*this, "Ja", "Nein", 11, "Set-Up speichern ?", ui::TitleLine());
  // The whole record is written, including the lamps beyond the current count.
  if (DialogResult == 1) files::WriteSetupFile(record_);
}

}  // namespace screens
