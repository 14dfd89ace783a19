#pragma once
// A patch file named by --patch (or the setting "patch"), read and checked
// before anything starts.

#include <string>

#include "backends/lampport/dmx_patch.h"

namespace platform {

// Rows without a universe take default_universe. On failure error is one
// line that starts with the file's name, and with ":LINE" when a line is at
// fault.
bool LoadDmxPatch(const std::string& path, unsigned default_universe, DmxPatch& patch, std::string& error);

}  // namespace platform
