#include "core/page.h"

namespace core {

// Newest first, as the lists are unwound from their tail.
template <class T>
static void FreeList(WidgetList<T>& list) {
  while (!list.empty()) list.pop_back();
}

void Page::FreeWidgets() {
  FreeList(Buttons);
  FreeList(IconButtons);
  FreeList(NumberFields);
  FreeList(TextFields);
  FreeList(Tiles);
  FreeList(HotAreas);
  FreeList(VSliders);
  FreeList(HSliders);
}

}  // namespace core
