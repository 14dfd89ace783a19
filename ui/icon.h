#pragma once
// Icon buttons and the pictures of "Icon.Dat".

#include <string_view>

#include "core/module.h"
#include "ui/icon_record.h"

namespace ui {

// Record index of "Icon.Dat" (checked: a missing file or icon is a run-time
// error).
IconRecord ReadIcon(int icon_index);
// The picture's top-left pixel lands at (x + 1, y + 1).
void DrawIcon(int x, int y, int icon_index);
void AddIconButton(core::Module& m, int icon_index, int x, int y, int pressed, int bevel_style, int trigger,
                   std::string_view id);
void DrawIconBevel(int x1, int y1, int x2, int y2, int pressed, int style);

}  // namespace ui
