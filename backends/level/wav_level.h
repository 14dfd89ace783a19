#pragma once
// The level from an audio file, played from the start of the run in the
// program's own time (virtual in headless mode): how tests feed music,
// silence and pauses.

#include <memory>
#include <string>

#include "platform/level_input.h"

namespace platform {

// Reads the whole file at once (libsndfile), mixed to mono. Null and a
// "wav: <file>: <reason>" line when it cannot be read.
std::unique_ptr<LevelInput> MakeWavLevel(const std::string& path_utf8, double gain, std::string& error);

}  // namespace platform
