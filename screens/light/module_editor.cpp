#include "screens/light/module_editor.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/widget_id.h"
#include "files/light_module.h"
#include "files/module_files.h"
#include "platform/record_file.h"
#include "ui/button.h"
#include "ui/field.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kRowHeight = 24;
constexpr int kLampPitch = 25;
constexpr int kRepairIcon = 34;

// Field colours: black text in a grey, sunken box.
constexpr int kText = 0, kBox = 7, kLight = 0, kDark = 15;
constexpr int kTimeWidth = 4, kNameWidth = 10;
constexpr int kTypedOnly = 10;  // the fields start on a single left click

// A number written in the id at a fixed place: one or two decimal digits,
// nothing else. 0 when there is none.
int DigitsAt(std::string_view id, size_t from, size_t count) {
  if (from >= id.size()) return 0;
  std::string_view digits = id.substr(from, count);
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsStep(int s) { return s >= 1 && s <= files::kSteps; }

}  // namespace

std::string ModuleEditor::LampButtonId(int lamp, int step) {
  return "LA_" + std::to_string(lamp) + ";" + std::to_string(step);
}
std::string ModuleEditor::OnTimeId(int step) { return "IO_AN  " + std::to_string(step); }
std::string ModuleEditor::OffTimeId(int step) { return "IO_AUS " + std::to_string(step); }

void ModuleEditor::Setup() {
  CurrentPage = kPage;
  if (variant_ == Variant::CurrentModule) {
    ModuleRecord = files::ReadCurrentModule();
    SetupRecord = files::ReadSetupFile();
  } else {
    SetupRecord = files::ReadSetupFile();
    ModuleRecord = files::NewLightModule();
  }
  BuildWindow();
}

void ModuleEditor::BuildWindow() {
  // A set-up that claims more lamps than a step holds gets eight columns.
  const int n = SetupRecord.UsableLampCount();
  if (!ui::OpenWindow(*this, kPage, 100, 90, kLampPitch * n + 290, 420, 11, 8, 3, 3, "Neues Programm")) return;
  for (int s = 1; s <= files::kSteps; ++s) {
    const int r = kRowHeight * (s - 1);
    for (int l = 1; l <= n; ++l) {
      const int x = kLampPitch * (l - 1) + 110;
      const bool on = variant_ == Variant::CurrentModule && ModuleRecord.Matrix[s - 1][l - 1] != 0;
      const std::string letter(1, char(SetupRecord.LampLetter[l - 1]));
      ui::AddButton(*this, x, r + 100, x + 15, r + 115, 15, 0, SetupRecord.LampColour[l - 1], 0, 1, on ? 1 : 0,
                    core::kTriggerLeftAny, letter, LampButtonId(l, s));
    }
    ui::AddNumberField(*this, kLampPitch * n + 108, r + 104, kText, kBox, kLight, kDark, "An: ", OnTimeId(s),
                       ModuleRecord.OnTime[s - 1], kTimeWidth, kTypedOnly);
    ui::AddNumberField(*this, kLampPitch * n + 195, r + 104, kText, kBox, kLight, kDark, "Aus: ", OffTimeId(s),
                       ModuleRecord.OffTime[s - 1], kTimeWidth, kTypedOnly);
  }
  // A hand-made record may hold a longer name than can be typed: the box
  // shows what fits, so it never grows out of the window; the name itself
  // stays as it is until a new one is typed.
  ui::AddTextField(*this, 110, 400, kText, kBox, kLight, kDark, "Modulname: ", kNameId,
                   ModuleRecord.Name.substr(0, kNameWidth), kNameWidth, kTypedOnly);
}

void ModuleEditor::HandleCommand(const core::WidgetId& id) {
  if (id.starts_with("LA_")) {
    ToggleLamp(id);
  } else if (id.starts_with("IO")) {
    TakeFieldValue(id);
  } else if (id == core::CloseId(kPage)) {
    Close();
  }
}

// "LA_" + lamp + ";" + step: the lamp is the 4th character, the step the
// 6th and 7th.
void ModuleEditor::ToggleLamp(const core::WidgetId& id) {
  const int l = DigitsAt(id, 3, 1);
  const int s = DigitsAt(id, 5, 2);
  if (l < 1 || l > files::kLamps || !IsStep(s)) return;
  uint8_t& cell = ModuleRecord.Matrix[s - 1][l - 1];
  const core::Rect& r = FiredRect;
  if (cell == 0) {
    cell = files::ChannelBit(SetupRecord.LampChannel[l - 1]);
    // A lamp on a channel beyond the port gives no bit: the button shows
    // what the step holds, so it stays up.
    if (cell != 0) ui::DrawButtonBevel(r.x1, r.y1, r.x2, r.y2, 1, 1);
  } else {
    cell = 0;
    ui::DrawButtonBevel(r.x1, r.y1, r.x2, r.y2, 0, 1);
  }
}

// "IO" + key in characters 4..6 + the step from the 8th character on.
void ModuleEditor::TakeFieldValue(const core::WidgetId& id) {
  const std::string_view key = std::string_view(id).substr(std::min<size_t>(3, id.size()), 3);
  if (key == "MNa") {
    ModuleRecord.Name = TextResult;
    return;
  }
  const int s = DigitsAt(id, 7, id.size() == 8 ? 1 : 2);
  if (!IsStep(s)) return;
  // Four digits and a dot fit the box; the rounding still guards the field.
  if (key == "AN ") ModuleRecord.OnTime[s - 1] = ui::RoundToUint16(NumberResult);
  if (key == "AUS") ModuleRecord.OffTime[s - 1] = ui::RoundToUint16(NumberResult);
}

void ModuleEditor::Done() {
  // A channel changed in the set-up since the module was made is taken over.
  for (auto& step : ModuleRecord.Matrix)
    for (int l = 0; l < files::kLamps; ++l)
      if (step[l] != 0) step[l] = files::ChannelBit(SetupRecord.LampChannel[l]);
  files::ComputePatterns(ModuleRecord, SetupRecord);

  if (!platform::FileExists(files::kCurrentModuleFile)) {
    ui::MessageBox(*this, "OK", kRepairIcon, "Neue Datei wird erstellt !", ui::TitleLine());
    files::InitModuleFilesFromEditor();
  }
  files::WriteCurrentModule(ModuleRecord);
  ClosePage(kPage);
  QuitLoop = 1;
}

}  // namespace screens
