#pragma once
// The pull-down menu bar under a menu window's title bar, read from a menu
// file; a picked entry reaches the screen as "QOR_Menue" with MenuChoice.

#include <string_view>

#include "core/module.h"

namespace ui {

void LoadMenuBar(core::Module& m, std::string_view name, int record, int back_colour, int text_colour);
void DrawMenuTitles(core::Module& m);
void TrackMenuBar(core::Module& m);
void DropMenu(core::Module& m, int menu);

}  // namespace ui
