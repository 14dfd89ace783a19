#pragma once
// The level input back end named on the command line.

#include <memory>
#include <string>

#include "platform/level_input.h"

namespace platform {

// Builds the back end named by a --level backend (see CheckLevelInputChoice);
// gain scales audio samples. Returns null and sets error to one line when it
// cannot start.
std::unique_ptr<LevelInput> MakeLevelInput(const std::string& backend, double gain, std::string& error);

}  // namespace platform
