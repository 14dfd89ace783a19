#pragma once
// Labelled value boxes, editable number and text fields typed in after a
// click, and invisible hot areas.

#include <string>
#include <string_view>

#include "core/module.h"

namespace ui {

// The value text starts at x + 8 * (label length + 1); the box frame is
// (tx - 4, y - 4)-(tx + 8 * w + 4, y + 12).
int FieldTextX(int x, std::string_view label);

void DrawFieldBox(std::string_view label, int x, int y, int text_colour, int box_colour, int light, int dark, int w);
void ShowNumber(int x, int y, int text_colour, int box_colour, int light, int dark, std::string_view label,
                double value, int w);
void ShowText(int x, int y, int text_colour, int box_colour, int light, int dark, std::string_view label,
              std::string_view text, int w);
std::string NumberText(double value);

void AddNumberField(core::Module& m, int x, int y, int text_colour, int box_colour, int light, int dark,
                    std::string_view label, std::string_view id, int value, int w, int trigger);
void AddTextField(core::Module& m, int x, int y, int text_colour, int box_colour, int light, int dark,
                  std::string_view label, std::string_view id, std::string_view text, int w, int trigger);

double EnterNumber(int x, int y, int text_colour, int box_colour, int light, int dark, int w, std::string_view label);
std::string EnterText(int x, int y, int text_colour, int box_colour, int light, int dark, int w,
                      std::string_view label);

void AddHotArea(core::Module& m, int x1, int y1, int x2, int y2, int trigger, std::string_view id);

// Rounds a typed number into a 16-bit field without undefined behaviour:
// values beyond the range are clamped to it.
int16_t RoundToInt16(double value);
uint16_t RoundToUint16(double value);

}  // namespace ui
