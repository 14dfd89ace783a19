// The one loop that turns mouse events and keys into commands for a screen.

#include "files/module_files.h"
#include "files/user_palette.h"
#include "core/module.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timing.h"
#include "ui/tile_frame.h"
#include "ui/button.h"
#include "ui/field.h"
#include "ui/icon.h"
#include "ui/menu_bar.h"
#include "ui/slider.h"
#include "ui/window.h"

namespace core {

// The pointer is read before the queue, and MouseX and MouseY change only when an event was
// waiting. A call that returns kNone therefore leaves the last event's position in place.
uint8_t Module::PollEvent() {
  int x = 0, y = 0, buttons = 0;
  platform::GetPointerState(x, y, buttons);
  platform::MouseEvent e;
  if (!platform::TakeMouseEvent(e)) return event::kNone;
  MouseX = int16_t(x);
  MouseY = int16_t(y);
  switch (e.kind) {
    case platform::MouseEventKind::Press: {
      uint8_t code = e.buttons == platform::kLeftButton ? event::kLeftClick : event::kOtherClick;
      // A double click is the single click's code plus 5, so kLeftDouble and kOtherDouble, which
      // the scans compare against, depend on that spacing.
      return uint8_t(code + (e.double_click ? 5 : 0));
    }
    case platform::MouseEventKind::Release:
      return event::kReleased;
    case platform::MouseEventKind::Move:
      return event::kMoved;
    case platform::MouseEventKind::Repeat:
      return event::kHeld;
  }
  return event::kNone;
}

// The right and bottom edges are outside: with x1 = 10 and x2 = 20, columns 10 to 19 hit. It tests
// the stored position, not the live pointer.
void Module::HitTest(int x1, int y1, int x2, int y2) {
  HitFlag = (x1 <= MouseX && MouseX < x2 && y1 <= MouseY && MouseY < y2) ? 1 : 0;
}

// Reads the live pointer and leaves out all four edges, so 10 and 20 accept 11 to 19. Inside with
// no button down gives 0, outside gives -1; x and y are filled either way.
int Module::PointerInRect(int x1, int y1, int x2, int y2, int& x, int& y) {
  int buttons = 0;
  platform::GetPointerState(x, y, buttons);
  return (x1 < x && x < x2 && y1 < y && y < y2) ? buttons : -1;
}

void Module::RunEventLoop() {
  do {
    RunPass();
  } while (QuitLoop != 1);
}

// A pending event goes out first, once, and without polling, so MouseX and MouseY stay as they
// were.
uint8_t Module::TakeEvent() {
  if (PendingEvent != 0) {
    uint8_t e = PendingEvent;
    PendingEvent = 0;
    return e;
  }
  for (;;) {
    uint8_t e = PollEvent();
    if (platform::KeyPressed()) {
      HandleCommand("QOR_Key");
      platform::FlushKeyboard();
    }
    // The key handler may have set PendingEvent or QuitLoop, so both end the wait even when e is
    // kNone. The pending event is then delivered by the next call.
    if (e != event::kNone || PendingEvent != 0 || QuitLoop == 1) return e;
    platform::IdleYield();
  }
}

void Module::WaitForRelease() {
  for (;;) {
    uint8_t e = PollEvent();
    if (e == event::kReleased) return;
    if (e == event::kNone) platform::IdleYield();
  }
}

bool Module::ScanIconButtons(uint8_t e) {
  for (const auto& b : Pages[CurrentPage].IconButtons) {
    HitTest(b->X1, b->Y1, b->X2, b->Y2);
    if (!HitFlag) continue;
    if (!EventMatches(e, b->Trigger)) return false;
    FiredRect = {b->X1, b->Y1, b->X2, b->Y2};
    int style = b->BevelStyle;
    // The id is copied because the handler may close the page that holds this button; after the
    // command the list is not touched again.
    WidgetId id = b->Id;
    ui::DrawIconBevel(FiredRect.x1, FiredRect.y1, FiredRect.x2, FiredRect.y2, 1, style);
    // The command waits for the release and then runs wherever the pointer has moved to.
    WaitForRelease();
    ui::DrawIconBevel(FiredRect.x1, FiredRect.y1, FiredRect.x2, FiredRect.y2, 0, style);
    HandleCommand(id);
    return true;
  }
  return false;
}

bool Module::ScanHotAreas(uint8_t e) {
  for (const auto& h : Pages[CurrentPage].HotAreas) {
    HitTest(h->X1, h->Y1, h->X2, h->Y2);
    // Overlapping hot areas may answer different buttons: a hit that does
    // not match lets the next one try.
    if (HitFlag && EventMatches(e, h->Trigger)) {
      WidgetId id = h->Id;
      HandleCommand(id);
      return true;
    }
  }
  return false;
}

bool Module::ScanNumberFields(uint8_t e) {
  for (const auto& f : Pages[CurrentPage].NumberFields) {
    HitTest(f->BoxX1, f->BoxY1, f->BoxX2, f->BoxY2);
    if (!HitFlag) continue;
    if (!EventMatches(e, f->Trigger)) return false;
    FiredRect = {f->BoxX1, f->BoxY1, f->BoxX2, f->BoxY2};
    WidgetId id = f->Id;
    // The input is finished and stored before the command goes out, so the handler finds it in
    // NumberResult.
    NumberResult = ui::EnterNumber(f->LabelX, f->LabelY, f->TextColour, f->BoxColour, f->LightColour, f->DarkColour,
                                   f->Width, f->Label);
    HandleCommand(id);
    return true;
  }
  return false;
}

bool Module::ScanTextFields(uint8_t e) {
  bool fired = false;
  for (const auto& f : Pages[CurrentPage].TextFields) {
    HitTest(f->BoxX1, f->BoxY1, f->BoxX2, f->BoxY2);
    if (!HitFlag) continue;
    if (EventMatches(e, f->Trigger)) {
      FiredRect = {f->BoxX1, f->BoxY1, f->BoxX2, f->BoxY2};
      WidgetId id = f->Id;
      TextResult = ui::EnterText(f->LabelX, f->LabelY, f->TextColour, f->BoxColour, f->LightColour, f->DarkColour,
                                 f->Width, f->Label);
      HandleCommand(id);
      fired = true;
    }
    // The first box hit ends the search whether or not its trigger matched, and the loop never
    // steps on through a list the handler may have changed.
    break;
  }
  HitFlag = 0;
  return fired;
}

bool Module::ScanSliders(uint8_t e, bool vertical) {
  auto& list = vertical ? Pages[CurrentPage].VSliders : Pages[CurrentPage].HSliders;
  for (const auto& s : list) {
    const Rect& w = s->Whole;
    HitTest(w.x1, w.y1, w.x2, w.y2);
    if (!HitFlag) continue;
    if (e == event::kLeftClick || e == event::kLeftDouble) return ui::ClickSlider(*this, *s);
    return false;
  }
  return false;
}

bool Module::ScanTiles(uint8_t e) {
  int k = 0;
  for (const auto& t : Pages[CurrentPage].Tiles) {
    // Counted before the hit test, so k is the tile's position from 1: a double click on the third
    // tile selects module 3.
    ++k;
    HitTest(t->X1, t->Y1, t->X2, t->Y2);
    if (!HitFlag) continue;
    if (e != event::kLeftDouble) return false;
    if (SelectedTile) ui::DrawTileFrame(*SelectedTile, ui::kTileUnframedColour);
    // A bare pointer into the page's list, valid only as long as that tile exists. The old frame
    // is removed first, so choosing the same tile again leaves it framed.
    SelectedTile = t.get();
    ui::DrawTileFrame(*t, ui::kTileFrameColour);
    ModuleRecord = files::SelectModule(k);
    WidgetId id = t->Id;
    HandleCommand(id);
    return true;
  }
  return false;
}

void Module::ToggleBlanker() {
  if (ScreenBlanked == 0) {
    ScreenBlanked = 1;
    for (int i = 0; i < 16; ++i) {
      platform::SetDacColour(i, 0, 0, 0);
      platform::SetPaletteEntry(i, i);
    }
  } else {
    ScreenBlanked = 0;
    // The colours come back from the palette file, not from a copy taken when blanking.
    files::ApplyPalette(files::ReadPaletteFile(files::kUserPaletteFile));
  }
}

// One event is offered to each kind of widget in turn, and a hit in one list does not stop the
// later ones.
void Module::RunPass() {
  uint8_t e = TakeEvent();
  if (QuitLoop == 1) return;
  bool nothing_fired = true;

  // A handler may run a box, a dialog or a whole screen of its own, whose
  // clicks leave their positions in MouseX/MouseY. The rest of the pass is
  // about this event, so its position comes back before each further scan
  // (unless a slider has ruled it out with -1).
  const int16_t event_x = MouseX, event_y = MouseY;
  auto at_event = [&] {
    if (!nothing_fired && !(MouseX == -1 && MouseY == -1)) {
      MouseX = event_x;
      MouseY = event_y;
    }
  };

  if (BlankerEnabled == 1 && e == event::kOtherDouble) {
    ToggleBlanker();
    HandleCommand("Blanker");
    nothing_fired = false;
  }

  // Each list is taken from whatever page is current by then: a handler may
  // have opened or closed pages.
  auto scan = [&](auto&& list_scan) {
    at_event();
    // Page 0 means no page is open, so there is no list to scan.
    if (CurrentPage != 0 && list_scan()) nothing_fired = false;
  };
  scan([&] { return ui::ClickButton(*this, e); });
  scan([&] { return ScanIconButtons(e); });
  scan([&] { return ScanHotAreas(e); });
  scan([&] { return ScanNumberFields(e); });
  scan([&] { return ScanTextFields(e); });
  scan([&] { return ScanSliders(e, true); });
  HitFlag = 0;
  scan([&] { return ScanSliders(e, false); });
  scan([&] { return ScanTiles(e); });

  at_event();
  if (MenuBarActive == 1 && (e == event::kLeftClick || e == event::kLeftDouble)) {
    ui::TrackMenuBar(*this);
    // The pair (0, 0) means nothing was chosen. A real choice stays in MenuChoice only while its
    // command runs.
    if (!(MenuChoice == MenuPair{})) {
      HandleCommand(kMenuCommand);
      MenuChoice = {};
      nothing_fired = false;
    }
  }

  // Title bars are checked against the live pointer on every pass that gets this far, whatever the
  // event was, and MouseX and MouseY are overwritten even without a hit. Only the current page is
  // dragged, but the command goes out for any of the three bars.
  for (int k = 2; k <= 4; ++k) {
    int x = 0, y = 0;
    const Rect& bar = Pages[k].TitleBar;
    int buttons = PointerInRect(bar.x1, bar.y1, bar.x2, bar.y2, x, y);
    MouseX = int16_t(x);
    MouseY = int16_t(y);
    if (buttons == platform::kLeftButton) {
      if (k == CurrentPage) ui::DragWindow(*this, k);
      HandleCommand("QOR_MoveWindows");
    }
  }

  // Also sent for an event that matched nothing, such as a plain move, and after a title bar
  // command, which does not count as fired.
  if (nothing_fired) HandleCommand("NoEvent");
}

}  // namespace core
