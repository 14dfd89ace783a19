/*
 * Opens windows on the screen and drags them, keeping the background they cover. The openers all
 * go through PrepareWindow, which records the outer rectangle and, unless page 1 is to stay
 * unsaved, plans strips, checks memory and saves the background; only then are the frames and
 * title drawn. DragWindow puts the background back, moves an outline with the pointer, then plans
 * and saves strips afresh at the new place before redrawing the window. The shared state sits in
 * the module's Page records: strip 1 is the whole outer rectangle, and saved images start at strip
 * 2.
 */
#include "ui/window.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/timing.h"
#include "ui/draw.h"
#include "ui/image_store.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"

namespace ui {
namespace {

using core::Page;

// What distinguishes the four openers besides their colours.
struct Geometry {
  int outer_left, outer_top, outer_right, outer_bottom;  // added to x1, y1, x2, y2
  int row_bottom;                                        // added to y1: title bar and its buttons end here
  int title_top;                                         // added to y1: top of the title text area
};

// For x1, y1, x2, y2 of 100, 100, 300, 200, kStandard gives an outer rectangle of 89, 71, 311, 211
// and a title bar ending at row 100. With kMenu the bar ends at row 80, which leaves rows 81 to
// 100 for the menu.
constexpr Geometry kStandard{-11, -29, 11, 11, 0, -18};
constexpr Geometry kMenu{-11, -49, 11, 11, -20, -36};
constexpr Geometry kPlain{-2, -20, 2, 2, 0, -18};
constexpr Geometry kGrey{-4, -42, 4, 3, -20, -36};

void SetStrip(Page& p, int k, int x1, int y1, int x2, int y2) {
  p.StripX1[k] = int16_t(x1);
  p.StripY1[k] = int16_t(y1);
  p.StripX2[k] = int16_t(x2);
  p.StripY2[k] = int16_t(y2);
}

uint32_t StripImageSize(const Page& p, int k) {
  return platform::ImageSize(p.StripX1[k], p.StripY1[k], p.StripX2[k], p.StripY2[k]);
}

// Saves every strip of the page and clears it to colour 0 (a put by
// exclusive or onto itself), so the window draws on a clean ground.
void SaveStrips(Page& p) {
  // The pointer is drawn on the same screen, so left visible it would be saved as part of the
  // background.
  platform::HidePointer();
  for (int k = 2; k <= p.StripCount; ++k) {
    p.StripSize[k] = uint16_t(StripImageSize(p, k));
    AllocImage(p.StripImage[k], p.StripSize[k]);
    GetImage(p.StripX1[k], p.StripY1[k], p.StripX2[k], p.StripY2[k], p.StripImage[k]);
    PutImage(p.StripX1[k], p.StripY1[k], p.StripImage[k], platform::PutMode::Xor);
  }
  platform::ShowPointer();
}

// Images left over from a window that was never closed would otherwise be
// overwritten without being freed.
void DropStripImages(Page& p) {
  for (auto& image : p.StripImage)
    if (image.allocated()) FreeImage(image);
}

// Steps 1 to 5 of every opener: the outer rectangle, the strips, the memory
// check and the saved background. False when the window was refused.
bool PrepareWindow(core::Module& m, int page, int x1, int y1, int x2, int y2, const Geometry& g,
                   bool page_one_unsaved) {
  Page& p = m.Pages[page];
  SetStrip(p, 1, x1 + g.outer_left, y1 + g.outer_top, x2 + g.outer_right, y2 + g.outer_bottom);
  // WindowOffset measures from this corner, so it is recorded before the early return for page 1
  // and is not touched by a drag.
  p.OpenedX1 = p.StripX1[1];
  p.OpenedY1 = p.StripY1[1];
  // A StripCount of 1 gives the loops that start at strip 2 nothing to do.
  if (page == 1 && page_one_unsaved) {
    // The full screen of the main menu is never saved.
    p.StripCount = 1;
    p.IsOpen = 1;
    return true;
  }
  DropStripImages(p);
  const core::Rect outer = p.OuterRect();
  p.StripSize[1] = platform::ImageSize(outer.x1, outer.y1, outer.x2, outer.y2);
  PlanStrips(m, page, 2, outer.x1, outer.y1, outer.x2, outer.y2);

  // The window needs its strips plus 10000: strips of 60000 and 20000 ask for 90000, and exactly
  // 90000 free is still enough.
  uint32_t need = 10000;
  for (int k = 2; k <= p.StripCount; ++k) need += StripImageSize(p, k);
  if (FreeMemory() < need) {
    MessageBox(m, "OK", 11, "Speicher reicht nicht aus !", TitleLine());
    p.IsOpen = 0;
    p.StripCount = 0;
    // The openers set this flag on refusal but do not clear it on success.
    m.WindowRefused = true;
    return false;
  }
  SaveStrips(p);
  return true;
}

void DrawTitleBar(core::Module& m, int page, int x1, int y1, int x2, const Geometry& g) {
  Page& p = m.Pages[page];
  const int bottom = y1 + g.row_bottom;
  // The bar is inset 18 pixels at either side and kept in the page, because ShiftPageWidgets must
  // move it with the window.
  p.TitleBar = {int16_t(x1 + 18), int16_t(bottom - 18), int16_t(x2 - 18), int16_t(bottom)};
  DrawFrame(p.TitleBar.x1, p.TitleBar.y1, p.TitleBar.x2, p.TitleBar.y2, 9, 8, 1, 1, 1);
}

void FinishWindow(core::Module& m, int page, int x1, int y1, int x2, const Geometry& g, std::string_view title,
                  bool shadowed) {
  m.OpenPage(page, x1, y1 + g.row_bottom, x2);
  // The title is written at m.TextX and m.TextY, so the centring has to come first.
  CentreText(m, x1, y1 + g.title_top, x2, y1 + g.row_bottom, title);
  if (shadowed) {
    // The shadow goes down first, two pixels right and below; drawn second it would cover the
    // title.
    WriteText(m.TextX + 2, m.TextY + 2, 8, title);
    WriteText(m.TextX, m.TextY, 11, title);
  } else {
    WriteText(m.TextX, m.TextY, 0, title);
  }
  m.Pages[page].IsOpen = 1;
}

}  // namespace

bool OpenWindow(core::Module& m, int page, int x1, int y1, int x2, int y2, int light, int dark, int fill,
                int client_fill, std::string_view title) {
  const Geometry& g = kStandard;
  if (!PrepareWindow(m, page, x1, y1, x2, y2, g, false)) return false;
  DrawFrame(x1 + g.outer_left, y1 + g.outer_top, x2 + g.outer_right, y2 + g.outer_bottom, light, dark, fill, 1, 1);
  // Drawn after the outer frame, whose fill would otherwise cover it; light and dark trade places
  // to reverse the bevel.
  DrawFrame(x1 - 2, y1 - 20, x2 + 2, y2 + 2, dark, light, client_fill, 1, 1);
  DrawTitleBar(m, page, x1, y1, x2, g);
  FinishWindow(m, page, x1, y1, x2, g, title, false);
  return true;
}

bool OpenMenuWindow(core::Module& m, int page, int x1, int y1, int x2, int y2, int light, int dark, int fill,
                    int client_fill, std::string_view title, std::string_view menu_name) {
  const Geometry& g = kMenu;
  // Set before PrepareWindow, so it names this page even when the window is refused.
  m.MenuPage = int16_t(page);
  if (!PrepareWindow(m, page, x1, y1, x2, y2, g, true)) return false;
  DrawFrame(x1 + g.outer_left, y1 + g.outer_top, x2 + g.outer_right, y2 + g.outer_bottom, light, dark, fill, 1, 1);
  DrawFrame(x1 - 2, y1 - 40, x2 + 2, y2 + 2, dark, light, client_fill, 1, 1);
  DrawTitleBar(m, page, x1, y1, x2, g);
  // The menu row starts one pixel below the title bar, which ends at y1 - 20.
  DrawFrame(x1, y1 - 19, x2, y1, 14, 14, 14, 1, 1);
  LoadMenuBar(m, menu_name, 1, 11, 0);
  FinishWindow(m, page, x1, y1, x2, g, title, false);
  return true;
}

bool OpenPlainWindow(core::Module& m, int page, int x1, int y1, int x2, int y2, int light, int dark, int fill,
                     std::string_view title) {
  const Geometry& g = kPlain;
  if (!PrepareWindow(m, page, x1, y1, x2, y2, g, false)) return false;
  // One frame serves as border and client area, so there is no separate client_fill.
  DrawFrame(x1 + g.outer_left, y1 + g.outer_top, x2 + g.outer_right, y2 + g.outer_bottom, light, dark, fill, 1, 1);
  DrawTitleBar(m, page, x1, y1, x2, g);
  FinishWindow(m, page, x1, y1, x2, g, title, false);
  return true;
}

bool OpenGreyWindow(core::Module& m, int page, int x1, int y1, int x2, int y2, std::string_view title) {
  const Geometry& g = kGrey;
  if (!PrepareWindow(m, page, x1, y1, x2, y2, g, true)) return false;
  DrawFrame(x1 + g.outer_left, y1 + g.outer_top, x2 + g.outer_right, y2 + g.outer_bottom, 8, 8, 7, 1, 1);
  DrawFrame(x1 - 1, y1 - 39, x2 + 1, y2, 8, 8, 15, 1, 1);
  DrawTitleBar(m, page, x1, y1, x2, g);
  FinishWindow(m, page, x1, y1, x2, g, title, true);
  return true;
}

// Cuts the rectangle into full-width strips from the top, numbered from k, each small enough for
// ImageSize to return non-zero. Strip 1 must already hold the whole rectangle, since later rounds
// read the right and bottom edges back from it.
void PlanStrips(core::Module& m, int page, int k, int x1, int y1, int x2, int y2) {
  Page& p = m.Pages[page];
  for (;;) {
    if (platform::ImageSize(x1, y1, x2, y2) != 0) {
      SetStrip(p, k, x1, y1, x2, y2);
      p.StripCount = uint8_t(k);
      return;
    }
    // The height is probed in steps of ten rows and the last one that fitted is used. If y1 is 0
    // and rows 0 to 204 would fit, the probe fails at 210, the strip ends at 200 and the next
    // starts at 201.
    int bottom = y1;
    while (platform::ImageSize(x1, y1, x2, bottom) != 0) bottom += 10;
    // Not even one row fits, or no strip is left: what remains is not saved.
    if (bottom - 10 < y1) {
      p.StripCount = uint8_t(k - 1);
      return;
    }
    SetStrip(p, k, x1, y1, x2, bottom - 10);
    // The last strip slot is still used; rows below it stay out of the plan.
    if (k == core::kMaxStrips) {
      p.StripCount = uint8_t(k);
      return;
    }
    ++k;
    y1 = bottom - 9;
    x2 = p.StripX2[1];
    y2 = p.StripY2[1];
  }
}

// Call with the left button held: the press position is the origin for all movement. If the button
// is already up, the window is lifted and set down where it was.
void DragWindow(core::Module& m, int page) {
  Page& p = m.Pages[page];
  const core::Rect from = p.OuterRect();
  int mx = 0, my = 0, buttons = 0;
  platform::GetPointerState(mx, my, buttons);

  platform::HidePointer();
  // The window as drawn, strip by strip; the screen beneath shows again.
  struct Strip {
    int x1, y1, x2, y2;
    Image picture;
  };
  std::array<Strip, core::kMaxStrips + 1> old{};
  const int old_count = std::min<int>(p.StripCount, core::kMaxStrips);
  for (int k = 2; k <= old_count; ++k) {
    Strip& s = old[k];
    // The coordinates are copied because PlanStrips overwrites those in the page before the
    // pictures are drawn again.
    s = {p.StripX1[k], p.StripY1[k], p.StripX2[k], p.StripY2[k], Image{}};
    AllocImage(s.picture, platform::ImageSize(s.x1, s.y1, s.x2, s.y2));
    GetImage(s.x1, s.y1, s.x2, s.y2, s.picture);
    // The window's picture has to be taken first, since this put draws the background over it.
    if (p.StripImage[k].allocated()) {
      PutImage(s.x1, s.y1, p.StripImage[k], platform::PutMode::Copy);
      FreeImage(p.StripImage[k]);
    }
  }

  // The outline: four one-pixel edges, each with the background it covers.
  struct Edge {
    int x1, y1, x2, y2;  // relative to the outline's top-left corner
    Image under, red;
  };
  const int w = from.x2 - from.x1, h = from.y2 - from.y1;
  std::array<Edge, 4> edges{{{0, 0, w, 0, {}, {}}, {0, h, w, h, {}, {}}, {0, 0, 0, h, {}, {}}, {w, 0, w, h, {}, {}}}};
  auto save_under = [&](int ox, int oy) {
    for (Edge& e : edges) {
      AllocImage(e.under, platform::ImageSize(e.x1, e.y1, e.x2, e.y2));
      GetImage(ox + e.x1, oy + e.y1, ox + e.x2, oy + e.y2, e.under);
    }
  };
  auto restore_under = [&](int ox, int oy) {
    for (Edge& e : edges) {
      PutImage(ox + e.x1, oy + e.y1, e.under, platform::PutMode::Copy);
      FreeImage(e.under);
    }
  };
  // All four edges are saved before the outline is drawn. They share corner pixels, so saving
  // after drawing would store red as background.
  save_under(from.x1, from.y1);
  platform::SetDrawColour(12);
  platform::DrawRectangle(from.x1, from.y1, from.x2, from.y2);
  for (Edge& e : edges) {
    AllocImage(e.red, platform::ImageSize(e.x1, e.y1, e.x2, e.y2));
    GetImage(from.x1 + e.x1, from.y1 + e.y1, from.x1 + e.x2, from.y1 + e.y2, e.red);
  }
  m.DragStripSize = uint16_t(edges[0].red.size());

  // Limiting the pointer keeps the outline on the screen. For a window from 100 to 300 pressed at
  // 150, the range is 50 to 489, so dx runs from -100 to 339 and the edges stop at 0 and 639.
  platform::SetPointerRangeX(mx - from.x1, mx - from.x2 + 639);
  platform::SetPointerRangeY(my - from.y1, my - from.y2 + 479);

  int dx = 0, dy = 0;
  for (;;) {
    int x = 0, y = 0;
    platform::GetPointerState(x, y, buttons);
    // Any state other than the left button alone ends the drag, including a second button pressed
    // with it.
    if (buttons != platform::kLeftButton) break;
    if (x - mx != dx || y - my != dy) {
      // The old place is restored before the new one is saved; where the two overlap, the save
      // would otherwise pick up the red outline.
      restore_under(from.x1 + dx, from.y1 + dy);
      dx = x - mx;
      dy = y - my;
      save_under(from.x1 + dx, from.y1 + dy);
      for (Edge& e : edges) PutImage(from.x1 + dx + e.x1, from.y1 + dy + e.y1, e.red, platform::PutMode::Copy);
    } else {
      platform::IdleYield();
    }
  }
  // The outline must be gone before the strips below are saved, or it would become part of the
  // background.
  restore_under(from.x1 + dx, from.y1 + dy);

  SetStrip(p, 1, from.x1 + dx, from.y1 + dy, from.x2 + dx, from.y2 + dy);
  // The background at the new place is saved before the window is drawn there; the other way
  // round, the window would be saved as its own background.
  PlanStrips(m, page, 2, from.x1 + dx, from.y1 + dy, from.x2 + dx, from.y2 + dy);
  for (int k = 2; k <= p.StripCount; ++k) {
    p.StripSize[k] = uint16_t(StripImageSize(p, k));
    AllocImage(p.StripImage[k], p.StripSize[k]);
    GetImage(p.StripX1[k], p.StripY1[k], p.StripX2[k], p.StripY2[k], p.StripImage[k]);
    PutImage(p.StripX1[k], p.StripY1[k], p.StripImage[k], platform::PutMode::Xor);
  }
  for (int k = 2; k <= old_count; ++k) {
    PutImage(old[k].x1 + dx, old[k].y1 + dy, old[k].picture, platform::PutMode::Copy);
    FreeImage(old[k].picture);
  }
  for (Edge& e : edges) FreeImage(e.red);

  ShiftPageWidgets(m, dx, dy, page);
  // The range is set to the full screen, not to whatever applied before the drag.
  platform::SetPointerRangeX(0, 640);
  platform::SetPointerRangeY(0, 480);
  platform::ShowPointer();
}

// Changes stored coordinates only and draws nothing. Widgets keep absolute screen positions, so
// without this clicks would be tested against the old place.
void ShiftPageWidgets(core::Module& m, int dx, int dy, int page) {
  auto shift = [&](int16_t& x, int16_t& y) {
    x = int16_t(x + dx);
    y = int16_t(y + dy);
  };
  auto shift_rect = [&](core::Rect& r) {
    shift(r.x1, r.y1);
    shift(r.x2, r.y2);
  };
  // The widget lists are the current page's, while the title bar below is taken from page; the two
  // move together only if page is the current one.
  Page& p = m.CurrentPageRef();
  for (auto& b : p.Buttons) {
    shift(b->X1, b->Y1);
    shift(b->X2, b->Y2);
  }
  for (auto& b : p.IconButtons) {
    shift(b->X1, b->Y1);
    shift(b->X2, b->Y2);
  }
  auto shift_fields = [&](auto& list) {
    for (auto& f : list) {
      shift(f->LabelX, f->LabelY);
      shift(f->BoxX1, f->BoxY1);
      shift(f->BoxX2, f->BoxY2);
    }
  };
  shift_fields(p.NumberFields);
  shift_fields(p.TextFields);
  for (auto& h : p.HotAreas) {
    shift(h->X1, h->Y1);
    shift(h->X2, h->Y2);
  }
  auto shift_sliders = [&](auto& list) {
    for (auto& s : list) {
      shift_rect(s->Whole);
      shift_rect(s->MinusButton);
      shift_rect(s->Thumb);
      shift_rect(s->PlusButton);
    }
  };
  shift_sliders(p.VSliders);
  shift_sliders(p.HSliders);
  shift_rect(m.Pages[page].TitleBar);
}

// Successive drags add up: a window opened with its outer left edge at 89, then moved by 40 and by
// -10, stands at 119 and gives a dx of 30.
Offset WindowOffset(const core::Module& m, int page) {
  const Page& p = m.Pages[page];
  return {p.StripX1[1] - p.OpenedX1, p.StripY1[1] - p.OpenedY1};
}

}  // namespace ui
