#pragma once
// The records held in a page's widget lists. The toolkit (ui/) registers and
// draws them; the event loop walks them in registration order.

#include <cstdint>
#include <string>

#include "ui/image_store.h"

namespace core {

// Rectangles are (x1, y1)-(x2, y2); hit tests include the left and top edges.
struct Rect {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Button {
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int16_t LightColour = 15, DarkColour = 8, FillColour = 7, TextColour = 0;
  int16_t BevelInset = 1, Pressed = 0, Trigger = 30;
  std::string Caption, Id;
};

struct IconButton {
  int16_t IconIndex = 0;
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int16_t Pressed = 0, BevelStyle = 1, Trigger = 30;
  std::string Id;
};

// The same record serves number fields and text fields.
struct Field {
  int16_t LabelX = 0, LabelY = 0;
  int16_t BoxX1 = 0, BoxY1 = 0, BoxX2 = 0, BoxY2 = 0;
  int16_t TextColour = 0, BoxColour = 15, LightColour = 0, DarkColour = 15;
  int16_t Trigger = 30, Width = 1;
  std::string Id, Label;
};
using NumberField = Field;
using TextField = Field;

struct HotArea {
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int16_t Trigger = 30;
  std::string Id;
};

struct Slider {
  Rect Whole, MinusButton, Thumb, PlusButton;
  int16_t Range = 0, Step = 1, PageStep = 1, Position = 0;
  bool Vertical = true;
  ui::Image UnderThumb, ThumbImage;
  std::string Id;
};

struct Tile {
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int16_t Value = 0;
  std::string Name, Id;
};

}  // namespace core
