#pragma once
// Nothing on the game port: every reading saturates at 255.

#include <memory>

#include "platform/level_input.h"

namespace platform {

std::unique_ptr<LevelInput> MakeNoneLevel();

}  // namespace platform
