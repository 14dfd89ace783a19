#pragma once
// The lamps as DMX through the Open Lighting Architecture daemon, one
// client for every universe the patch names.

#include <cstdint>
#include <memory>
#include <string>

#include "backends/lampport/dmx_patch.h"
#include "platform/lamp_port.h"

namespace platform {

// Connects to olad on localhost at rpc_port. Null and an "ola: <reason>"
// line when the daemon cannot be reached. A patched universe the daemon
// does not have is told in one line on the error stream; its frames are
// sent all the same, so that it lights once the user patches a port to it.
std::unique_ptr<LampPort> MakeOlaLampPort(const DmxPatch& patch, uint16_t rpc_port, std::string& error);

}  // namespace platform
