#pragma once
// One window's saved background strips, its rectangles and its eight widget
// lists. Lists keep registration order; their records are owned by the page
// and freed when it closes.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/widget_records.h"
#include "ui/image_store.h"

namespace core {

inline constexpr int kMaxStrips = 4;  // strips 2..4 hold images; 1 is OuterRect

template <class T>
using WidgetList = std::vector<std::unique_ptr<T>>;

struct Page {
  std::array<ui::Image, kMaxStrips + 1> StripImage;  // [1..4]; [1] holds no image
  uint8_t StripCount = 0;
  uint8_t IsOpen = 0;
  std::array<uint16_t, kMaxStrips + 1> StripSize{};
  std::array<int16_t, kMaxStrips + 1> StripX1{}, StripY1{}, StripX2{}, StripY2{};
  Rect TitleBar;
  // Top-left of OuterRect when the window was opened; dragging moves
  // OuterRect only, so the two tell how far the window was dragged.
  int16_t OpenedX1 = 0, OpenedY1 = 0;

  WidgetList<Button> Buttons;
  WidgetList<IconButton> IconButtons;
  WidgetList<NumberField> NumberFields;
  WidgetList<TextField> TextFields;
  WidgetList<Tile> Tiles;
  WidgetList<HotArea> HotAreas;
  WidgetList<Slider> VSliders;
  WidgetList<Slider> HSliders;

  Rect OuterRect() const { return {StripX1[1], StripY1[1], StripX2[1], StripY2[1]}; }
  void FreeWidgets();
};

}  // namespace core
