#pragma once
// The lamp port back end named on the command line.

#include <memory>
#include <string>

#include "backends/lampport/dmx_patch.h"
#include "platform/lamp_port.h"

namespace platform {

// Builds the back end named by a --lamps backend (see ParseLampPortChoice);
// DMX follows the patch when there is one (the other ports have no use for
// it). Returns null and sets error to one line naming the back end and the
// reason when it cannot start.
std::unique_ptr<LampPort> MakeLampPort(const std::string& backend, std::string& error,
                                       const DmxPatch* patch = nullptr);

}  // namespace platform
