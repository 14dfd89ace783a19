/*
 * Opens the information window, frames two panels in it, adds the button and draws the title over
 * the upper panel, handing back whether the window opened.
 */
#include "screens/mainmenu/info_screen.h"

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kTitleSize = 5;
constexpr char kTitle[] = "Orvalux";

}  // namespace

bool OpenInfoScreen(core::Module& m) {
  if (!ui::OpenPlainWindow(m, kInfoPage, 100, 100, 536, 350, 11, 8, 3, "INFORMATIONEN ZUM PROGRAMM ORVALUX"))
    return false;
  ui::DrawFrame(110, 110, 526, 300, 8, 11, 15, 1, 1);
  ui::DrawFrame(108, 308, 528, 342, 8, 11, 3, 1, 1);
  ui::AddButton(m, 110, 310, 526, 340, 15, 8, 7, 0, 1, 0, core::kTriggerLeftAny, "ZUM PROGRAMM", "EndDemo");

  platform::HidePointer();
  // The face is set before the measuring below, since TextWidth and TextHeight answer for the
  // current one.
  platform::SetTextStyle(platform::kGothicFont, kTitleSize);
  // Centred in the upper part of the panel by the face's own measures.
  const int x = ui::RoundReal((526.0 - 110 - platform::TextWidth(kTitle)) * 0.5 + 110);
  const int y = ui::RoundReal((180.0 - 110 - platform::TextHeight()) * 0.5 + 110);
  platform::SetDrawColour(12);
  platform::DrawText(x, y, kTitle);
  // The second pass, one pixel right and down, covers the first except along its upper left edges.
  platform::SetDrawColour(8);
  platform::DrawText(x + 1, y + 1, kTitle);
  platform::SetTextStyle(platform::kDefaultFont, 1);
  platform::ShowPointer();
  return true;
}

}  // namespace screens
