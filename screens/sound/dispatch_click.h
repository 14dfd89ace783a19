#pragma once
// How a blocking loop answers clicks on its own window's buttons while it
// runs: the press shown, the release waited for, the command delivered.

#include <cstdint>

#include "core/module.h"

namespace screens {

// The first button of the current page under MouseX/MouseY takes the event
// if its Trigger matches; a hit that does not match ends the walk. Other
// kinds of widget are not looked at.
void DispatchClick(core::Module& m, uint8_t event);

}  // namespace screens
