#pragma once
// Vertical and horizontal sliders with "-" and "+" buttons, a sunken track
// and a raised thumb.

#include <string_view>

#include "core/module.h"

namespace ui {

void AddVSlider(core::Module& m, int x, int y1, int y2, int step, int page_step, int range, int position,
                std::string_view id);
void AddHSlider(core::Module& m, int x1, int x2, int y, int step, int page_step, int range, int position,
                std::string_view id);
// Every slider of the current page with this id gets the range and the
// position (not above the range); nothing is delivered.
void SetSlider(core::Module& m, int range, int position, std::string_view id);

// Which of the four areas a position falls in, tested against the thumb as
// it is now.
enum class SliderArea { None, Minus, TrackBefore, TrackAfter, Plus };
SliderArea SliderAreaAt(const core::Slider& slider, int x, int y);
// A left click inside the slider: the four areas are tested in turn against
// the thumb as it stands then; each area hit acts (the buttons with press
// feedback), moves the thumb, sets SliderPosition and delivers the slider's
// Id to HandleCommand. After the track before the thumb MouseX/MouseY
// become -1. Returns whether anything was delivered. Stops at once when a
// handler has freed the slider.
bool ClickSlider(core::Module& m, core::Slider& slider);
// Where the thumb starts for a position (Range 0 puts it at the minus end).
int ThumbOffset(const core::Slider& slider);

}  // namespace ui
