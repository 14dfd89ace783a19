#pragma once
// The lamp port for development and tests: the byte stays in memory (and in
// the lamp log), nothing leaves the machine.

#include <memory>

#include "platform/lamp_port.h"

namespace platform {

std::unique_ptr<LampPort> MakeSimLampPort();

}  // namespace platform
