#pragma once
// The information page: a page (5) of the main menu itself, closed only by
// its button "ZUM PROGRAMM" ("EndDemo").

#include "core/module.h"

namespace screens {

inline constexpr int kInfoPage = 5;

// False when the window was refused for lack of memory (nothing was drawn).
bool OpenInfoScreen(core::Module& main_menu);

}  // namespace screens
