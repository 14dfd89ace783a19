#pragma once
// The information page: a page (5) of the main menu itself, closed only by
// its button "ZUM PROGRAMM" ("EndDemo").

#include "core/module.h"

namespace screens {

void OpenInfoScreen(core::Module& main_menu);

}  // namespace screens
