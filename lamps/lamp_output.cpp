#include "lamps/lamp_output.h"

#include <span>

#include "files/setup_record.h"
#include "platform/graphics.h"
#include "platform/lamp_port.h"
#include "platform/mouse.h"
#include "platform/record_file.h"

namespace lamps {
namespace {

constexpr int kStripMinMaxX = 600;  // narrower screen modes get no strip
constexpr int kFirstLampX = 170;
constexpr int kLampSpacingX = 34;
constexpr int kLampCentreY = 445;
constexpr int kLampRadius = 9;
constexpr int kLetterTopY = 457;
constexpr int kDarkLampColour = 8;
constexpr int kOutlineColour = 0;

struct LampOutputState {
  uint8_t LampByte = 0;
  bool LampSetupLoaded = false;
  files::SetupRecord setup;  // private copy, only for the strip
};

LampOutputState& State() {
  static LampOutputState state;
  return state;
}

// Read once per run: a set-up saved later shows after the next start.
void LoadLampSetup() {
  LampOutputState& s = State();
  s.LampSetupLoaded = true;  // also when the file cannot be read: no second attempt
  s.setup = files::SetupRecord{};

  platform::RecordFile file;
  file.Assign(files::kSetupFile);
  {
    platform::IoCheckingScope unchecked(false);
    file.Reset(files::kSetupRecordBytes);
    if (platform::IoResult() != 0 || !file.is_open()) return;  // no set-up: the strip stays empty
  }
  // A file that opens but holds no record 1 is a damaged set-up: the
  // checked read reports it like every other failed file operation.
  platform::IoCheckingScope checked(true);
  files::SetupBytes bytes{};
  file.Seek(1);
  file.Read(bytes);
  file.Close();
  s.setup = files::DecodeSetup(bytes);
  if (s.setup.LampCount > 8) s.setup.LampCount = 8;
}

void DrawLampStrip() {
  if (platform::GetMaxX() < kStripMinMaxX) return;
  const LampOutputState& s = State();

  int saved_colour = platform::GetDrawColour();
  platform::FillSettings saved_fill = platform::GetFillSettings();
  platform::TextSettings saved_text = platform::GetTextSettings();

  platform::HidePointer();
  platform::SetTextStyle(platform::kDefaultFont, 1);
  platform::SetTextAlignment(platform::HAlign::Centre, platform::VAlign::Top);
  for (int i = 0; i < s.setup.UsableLampCount(); ++i) {
    int x = kFirstLampX + kLampSpacingX * i;
    int channel = s.setup.LampChannel[i];
    bool lit = channel < 8 && (s.LampByte >> channel) & 1;
    // A colour the palette does not have is refused by the graphics layer,
    // which then keeps the previous fill colour.
    platform::SetFillStyle(platform::FillPattern::Solid, lit ? int(s.setup.LampColour[i]) : kDarkLampColour);
    platform::SetDrawColour(kOutlineColour);
    platform::FillEllipse(x, kLampCentreY, kLampRadius, kLampRadius);
    char letter = char(s.setup.LampLetter[i]);
    platform::DrawText(x, kLetterTopY, std::string_view(&letter, 1));
  }
  platform::ShowPointer();

  platform::SetTextAlignment(saved_text.horizontal, saved_text.vertical);
  platform::SetTextStyle(saved_text.font, saved_text.size);
  platform::SetDrawColour(saved_colour);
  platform::SetFillStyle(saved_fill.pattern, saved_fill.colour);
}

}  // namespace

void SetLamps(uint8_t pattern) {
  LampOutputState& s = State();
  if (!s.LampSetupLoaded) LoadLampSetup();
  s.LampByte = pattern;
  platform::WriteLampPort(pattern);
  DrawLampStrip();
}

uint8_t GetLamps() { return State().LampByte; }

void RedrawLampStrip() {
  if (State().LampSetupLoaded) DrawLampStrip();
}

void ResetLampOutput() { State() = LampOutputState{}; }

}  // namespace lamps
