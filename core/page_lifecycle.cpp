/*
 * Opens a page with fresh widget lists and, on closing, puts back the screen background its window
 * covered. OpenPage moves CurrentPage to the new page and ClosePage returns it to PreviousPage,
 * which remembers a single step. The module's pointers to widgets are cleared before the records
 * they may point to are freed.
 */
#include <algorithm>
#include <string>

#include "core/module.h"
#include "core/widget_id.h"
#include "platform/mouse.h"
#include "ui/button.h"

namespace core {
namespace {

template <class T>
bool Holds(const WidgetList<T>& list, const T* record) {
  // A null record answers false, so Forget leaves a null pointer alone.
  return record && std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == record; });
}

template <class T>
void Forget(const WidgetList<T>& list, T*& pointer) {
  if (Holds(list, pointer)) pointer = nullptr;
}

constexpr char kCloseCaption[] = {char(23), 0};

}  // namespace

// Pointers into a page's lists must not outlive the records.
void Module::ForgetWidgetsOf(Page& page) {
  Forget(page.Buttons, NewButton);
  Forget(page.IconButtons, NewIconButton);
  Forget(page.NumberFields, NewNumberField);
  Forget(page.TextFields, NewTextField);
  Forget(page.Tiles, NewTile);
  Forget(page.Tiles, SelectedTile);
  Forget(page.HotAreas, NewHotArea);
  Forget(page.VSliders, NewVSlider);
  Forget(page.HSliders, NewHSlider);
}

void Module::OpenPage(int page, int x1, int y, int x2) {
  PreviousPage = CurrentPage;
  CurrentPage = uint8_t(page);
  ForgetWidgetsOf(Pages[page]);
  Pages[page].FreeWidgets();
  SelectedTile = nullptr;
  ui::AddButton(*this, x1, y - 18, x1 + 17, y, 15, 0, 7, 0, 1, 0, 10, kCloseCaption, CloseId(page));
  ui::AddButton(*this, x2 - 17, y - 18, x2, y, 15, 0, 7, 0, 1, 0, 10, "?", "QOR_Help");
}

void Module::ClosePage(int page) {
  if (page != 1) {
    Page& p = Pages[page];
    platform::HidePointer();
    // Strip 1 has no image to put back, and the upper bound keeps k inside the arrays.
    for (int k = 2; k <= std::min<int>(p.StripCount, kMaxStrips); ++k) {
      if (!p.StripImage[k].allocated()) continue;
      ui::PutImage(p.StripX1[k], p.StripY1[k], p.StripImage[k], platform::PutMode::Copy);
      ui::FreeImage(p.StripImage[k]);
    }
    platform::ShowPointer();
  }
  // Works on CurrentPage, so it has to run before that is set back.
  FreePageWidgets();
  CurrentPage = PreviousPage;
}

void Module::FreePageWidgets() {
  Page& p = Pages[CurrentPage];
  ForgetWidgetsOf(p);
  p.FreeWidgets();
}

}  // namespace core
