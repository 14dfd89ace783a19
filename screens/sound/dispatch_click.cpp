/*
 * Finds the button under the mouse and plays its press and release before delivering its command.
 */
#include "screens/sound/dispatch_click.h"

#include "ui/button.h"

namespace screens {

void DispatchClick(core::Module& m, uint8_t event) {
  for (const auto& b : m.Pages[m.CurrentPage].Buttons) {
    m.HitTest(b->X1, b->Y1, b->X2, b->Y2);
    if (!m.HitFlag) continue;
    if (!core::EventMatches(event, b->Trigger)) return;
    m.FiredRect = {b->X1, b->Y1, b->X2, b->Y2};
    const core::Rect r = m.FiredRect;
    const int inset = b->BevelInset;
    const core::WidgetId id = b->Id;  // the handler may free the button
    ui::DrawButtonBevel(r.x1, r.y1, r.x2, r.y2, 1, inset);
    m.WaitForRelease();
    // Raised again before the command, since the handler may close the window the button lies in.
    ui::DrawButtonBevel(r.x1, r.y1, r.x2, r.y2, 0, inset);
    m.HandleCommand(id);
    return;
  }
}

}  // namespace screens
