#include "screens/light/random_player.h"

#include <string>

#include "core/widget_id.h"
#include "lamps/lamp_output.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "platform/timing.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kPage = 4;
constexpr int kShownPercent = 50;
constexpr int kPercentWidth = 2, kTimeWidth = 10;

// The colours drive fixed lamp-port bits, whatever the lamp set-up says.
struct Colour {
  const char* id;
  const char* label;  // UTF-8
  uint8_t bit;
  int x, y;
};
constexpr Colour kColourFields[RandomPlayer::kColours] = {
    {"IO_Blau", "Blau in % :", 2, 120, 120},   {"IO_Rot", "Rot  in % :", 4, 255, 120},
    {"IO_Gruen", "Grün in % :", 8, 120, 140},  {"IO_Gelb", "Gelb in % :", 16, 255, 140},
    {"IO_Weis", "Weis in % :", 64, 120, 160},  {"IO_Stra", "Stra in % :", 32, 255, 160},
};

void AddField(core::Module& m, int x, int y, const std::string& label, const char* id, int value, int width,
              int trigger) {
  ui::AddNumberField(m, x, y, 0, 11, 0, 7, label, id, value, width, trigger);
}

// A Delay takes a 16-bit count of milliseconds.
uint16_t WaitMs(int32_t bound_ms, bool drawn) { return uint16_t(drawn ? platform::Random(bound_ms) : bound_ms); }

}  // namespace

void RandomPlayer::Setup() {
  CurrentPage = kPage;
  ColourDivisor.fill(2);
  AnZeit = 100;
  AusZeit = 100;
  if (!ui::OpenWindow(*this, kPage, 100, 100, 400, 280, 11, 8, 3, 15, "Random Player")) return;
  ui::DrawFrame(100, 101, 400, 280, 11, 8, 3, 1, 1);
  for (const Colour& c : kColourFields)
    AddField(*this, c.x, c.y, platform::Cp437(c.label), c.id, kShownPercent, kPercentWidth, core::kTriggerLeftAny);
  AddField(*this, 120, 190, "Bereich Anz. :", "IO_AnZeit", AnZeit, kTimeWidth, core::event::kLeftClick);
  AddField(*this, 120, 210, "Bereich Ausz.:", "IO_AusZeit", AusZeit, kTimeWidth, core::event::kLeftClick);
  ui::DrawFrame(115, 235, 385, 265, 8, 11, 3, 1, 1);
  ui::AddButton(*this, 120, 240, 240, 260, 15, 0, 7, 0, 1, 0, core::event::kLeftClick, "PLAY O. TIME", "QOR_PlayOT");
  ui::AddButton(*this, 250, 240, 380, 260, 15, 0, 7, 0, 1, 0, core::event::kLeftClick, "PLAY M. TIME", "QOR_PlayMT");
}

void RandomPlayer::HandleCommand(const core::WidgetId& id) {
  if (id == core::CloseId(kPage)) Close();
  if (id == "QOR_PlayOT") PlayFixedTimes();
  if (id == "QOR_PlayMT") PlayRandomTimes();
  for (int c = 0; c < kColours; ++c) {
    if (id != kColourFields[c].id) continue;
    // 40 % gives 100 / 40 = 2.5, rounded to the even 2.
    const int32_t percent = ui::RoundReal(NumberResult);
    ColourDivisor[size_t(c)] = percent > 0 ? uint8_t(ui::RoundReal(100.0 / percent)) : 0;
  }
  if (id == "IO_AnZeit") AnZeit = ui::RoundReal(NumberResult);
  if (id == "IO_AusZeit") AusZeit = ui::RoundReal(NumberResult);
}

// Blocking: the mouse is looked at only between patterns. The stopping
// click is not handed on to the event loop.
void RandomPlayer::Play(Times times) {
  const bool drawn = times == Times::Random;
  platform::Randomize();  // once per play
  for (;;) {
    uint8_t pattern = 0;
    for (int c = 0; c < kColours; ++c) {
      const int r = platform::Random(100);  // drawn for every colour, lit or not
      const uint8_t d = ColourDivisor[size_t(c)];
      if (d > 0 && r % d == 0) pattern = uint8_t(pattern + kColourFields[c].bit);
    }
    lamps::SetLamps(pattern);
    platform::DelayMs(WaitMs(AnZeit, drawn));
    if (AusZeit != 0) {
      lamps::SetLamps(0);
      platform::DelayMs(WaitMs(AusZeit, drawn));
    }
    if (StopClicked()) return;
  }
}

// Two polls between patterns. A left click of either kind stops at either
// poll: were only a double click taken at the second, a click that came
// after a mouse move (the move taken by the first poll) would be lost.
bool RandomPlayer::StopClicked() {
  for (int poll = 0; poll < 2; ++poll) {
    const uint8_t e = PollEvent();
    if (e == core::event::kLeftClick || e == core::event::kLeftDouble) return true;
  }
  return false;
}

void RandomPlayer::Done() {
  ClosePage(kPage);
  QuitLoop = 1;
}

}  // namespace screens
