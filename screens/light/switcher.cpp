#include "screens/light/switcher.h"

#include "core/widget_id.h"
#include "lamps/lamp_output.h"
#include "ui/draw.h"
#include "ui/icon.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kIndicatorOff = 8, kIndicatorOn = 10;

// The switches drive fixed lamp-port bits; bit 128 has none.
struct Switch {
  const char* id;
  uint8_t bit;
  int icon, x, y;
  int x1, y1, x2, y2;  // indicator
};
constexpr Switch kSwitchTable[Switcher::kSwitches] = {
    {"QOR_Lampe1", 2, 0, 110, 210, 120, 240, 130, 245},  {"QOR_Lampe2", 4, 0, 150, 210, 160, 240, 170, 245},
    {"QOR_Lampe3", 8, 0, 190, 210, 200, 240, 210, 245},  {"QOR_Lampe4", 16, 0, 230, 210, 240, 240, 250, 245},
    {"QOR_Lampe5", 32, 0, 270, 210, 280, 240, 290, 245}, {"QOR_Lampe6", 64, 0, 310, 210, 320, 240, 330, 245},
    {"QOR_Lampe7", 1, 9, 350, 210, 360, 240, 370, 245},
};

}  // namespace

void Switcher::Setup() {
  CurrentPage = kPage;
  if (!ui::OpenWindow(*this, kPage, 100, 200, 400, 255, 11, 8, 3, 3, "Switcher")) return;
  for (int k = 1; k <= kSwitches; ++k) {
    const Switch& s = kSwitchTable[k - 1];
    ui::AddIconButton(*this, s.icon, s.x, s.y, 0, 1, core::kTriggerLeftAny, s.id);
    DrawIndicator(k, false, 0, 0);
  }
  SwitchOn.fill(0);
  lamps::SetLamps(0);
}

void Switcher::HandleCommand(const core::WidgetId& id) {
  if (id == core::CloseId(kPage)) Close();
  for (int k = 1; k <= kSwitches; ++k)
    if (id == kSwitchTable[k - 1].id) Flip(k);
}

// The lamps start dark and only this screen changes them while it is open,
// so switching a channel is setting or clearing its one bit.
void Switcher::Flip(int k) {
  const Switch& s = kSwitchTable[k - 1];
  uint8_t& on = SwitchOn[size_t(k - 1)];
  on = uint8_t(1 - on);
  const ui::Offset d = ui::WindowOffset(*this, kPage);
  DrawIndicator(k, on == 1, d.dx, d.dy);
  lamps::SetLamps(on == 1 ? uint8_t(lamps::GetLamps() | s.bit) : uint8_t(lamps::GetLamps() & ~s.bit));
}

void Switcher::DrawIndicator(int k, bool lit, int dx, int dy) {
  const Switch& s = kSwitchTable[k - 1];
  ui::FillPanel(dx + s.x1, dy + s.y1, dx + s.x2, dy + s.y2, 0, lit ? kIndicatorOn : kIndicatorOff, 1);
}

// The lamps keep the pattern switched last.
void Switcher::Done() {
  ClosePage(kPage);
  QuitLoop = 1;
}

}  // namespace screens
