#pragma once
// The lamps as DMX through the Open Lighting Architecture daemon: bit n of
// the byte drives channel n + 1 of the universe, 255 on, 0 off.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/lamp_port.h"

namespace platform {

// Connects to olad on localhost at rpc_port. Null and an "ola: <reason>"
// line when the daemon cannot be reached.
std::unique_ptr<LampPort> MakeOlaLampPort(unsigned universe, uint16_t rpc_port, std::string& error);

}  // namespace platform
