/*
 * Paints push buttons and turns clicks on them into commands. AddButton draws the button and then
 * appends its record to the current page; ClickButton later walks those records, shows the hit
 * button pressed until release and passes its Id on. DrawDialogButton gives the same look but
 * leaves no record, so ClickButton does not see it. Raised and pressed differ only in which bevel
 * colour goes to which sides.
 */
#include "ui/button.h"

#include <memory>
#include <string>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "ui/draw.h"

namespace ui {
namespace {

// The two bevel lines of each side; with inset 1 the second line falls on
// the first. Right and bottom come last, so they own the shared corners.
void DrawBevelLines(int x1, int y1, int x2, int y2, int inset, int top_left, int bottom_right) {
  // With inset 2 and x from 10 to 50, the left lines fall on 11 and 12, the right ones on 49 and
  // 48.
  const int k = inset;
  platform::SetDrawColour(top_left);
  platform::DrawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  platform::DrawLine(x1 + k, y1 + k, x2 - k, y1 + k);
  platform::DrawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
  platform::DrawLine(x1 + k, y1 + k, x1 + k, y2 - k);
  platform::SetDrawColour(bottom_right);
  platform::DrawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  platform::DrawLine(x2 - k, y1 + k, x2 - k, y2 - k);
  platform::DrawLine(x2 - 1, y2 - 1, x1 + 1, y2 - 1);
  platform::DrawLine(x2 - k, y2 - k, x1 + k, y2 - k);
}

// The message boxes have no screen object at hand, so the caption is
// centred here by the same rule as CentreText.
void WriteCaptionCentred(int x1, int y1, int x2, int y2, int colour, std::string_view caption) {
  // "OK" is 16 pixels wide, so between 10 and 90 it starts at (80 - 16) * 0.5 + 10 = 42. A caption
  // wider than the button starts left of x1.
  const int text_x = RoundReal((x2 - x1 - 8.0 * double(caption.size())) * 0.5 + x1);
  const int text_y = RoundReal((y2 - y1 - 8.0) * 0.5 + y1);
  WriteText(text_x, text_y, colour, caption);
}

}  // namespace

void AddButton(core::Module& m, int x1, int y1, int x2, int y2, int light, int dark, int fill, int text_colour,
               int bevel_inset, int pressed, int trigger, std::string_view caption, std::string_view id) {
  platform::HidePointer();
  // The fill goes before the bevel: its flood starts at (x2 - 1, y2 - 1), a pixel that the bevel
  // then covers.
  FillPanel(x1, y1, x2, y2, 0, fill, 1);
  if (pressed == 1)
    DrawBevelLines(x1, y1, x2, y2, bevel_inset, dark, light);
  else
    DrawBevelLines(x1, y1, x2, y2, bevel_inset, light, dark);
  WriteCentred(m, x1, y1, x2, y2, text_colour, caption);
  platform::ShowPointer();

  auto b = std::make_unique<core::Button>();
  b->X1 = int16_t(x1);
  b->Y1 = int16_t(y1);
  b->X2 = int16_t(x2);
  b->Y2 = int16_t(y2);
  b->LightColour = int16_t(light);
  b->DarkColour = int16_t(dark);
  b->FillColour = int16_t(fill);
  b->TextColour = int16_t(text_colour);
  b->BevelInset = int16_t(bevel_inset);
  b->Pressed = int16_t(pressed);
  b->Trigger = int16_t(trigger);
  b->Caption = std::string(caption);
  b->Id = std::string(id);
  // The plain pointer must be taken before the move, which leaves b null; from then on the page
  // owns the button.
  m.NewButton = b.get();
  m.Pages[m.CurrentPage].Buttons.push_back(std::move(b));
}

void DrawButtonBevel(int x1, int y1, int x2, int y2, int pressed, int inset) {
  platform::HidePointer();
  if (pressed == 1)
    DrawBevelLines(x1, y1, x2, y2, inset, 8, 15);
  else
    DrawBevelLines(x1, y1, x2, y2, inset, 15, 8);
  platform::ShowPointer();
}

void DrawDialogButton(int x1, int y1, int x2, int y2, int pressed, int inset, std::string_view caption) {
  platform::HidePointer();
  FillPanel(x1, y1, x2, y2, 0, 7, 1);
  DrawButtonBevel(x1, y1, x2, y2, pressed, inset);
  WriteCaptionCentred(x1, y1, x2, y2, 0, caption);
  platform::ShowPointer();
}

bool ClickButton(core::Module& m, uint8_t event) {
  for (const auto& b : m.Pages[m.CurrentPage].Buttons) {
    m.HitTest(b->X1, b->Y1, b->X2, b->Y2);
    if (!m.HitFlag) continue;
    if (!core::EventMatches(event, b->Trigger)) return false;
    m.FiredRect = {b->X1, b->Y1, b->X2, b->Y2};
    const core::Rect r = m.FiredRect;
    const int inset = b->BevelInset;
    const core::WidgetId id = b->Id;  // the handler may free the button
    DrawButtonBevel(r.x1, r.y1, r.x2, r.y2, 1, inset);
    m.WaitForRelease();
    DrawButtonBevel(r.x1, r.y1, r.x2, r.y2, 0, inset);
    // The handler may also change the list being walked, so the function returns at once and
    // touches neither b nor the loop again.
    m.HandleCommand(id);
    return true;
  }
  return false;
}

}  // namespace ui
