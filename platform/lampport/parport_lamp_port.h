#pragma once
// A real parallel port through libieee1284: the byte goes to the data
// register, D0 = bit 0.

#include <memory>
#include <string>

#include "platform/lamp_port.h"

namespace platform {

// device: a port name as libieee1284 lists it ("parport0", "0x378") or its
// device file ("/dev/parport0"); empty takes the first port. Null and a
// "parport: <reason>" line when no such port can be claimed.
std::unique_ptr<LampPort> MakeParportLampPort(const std::string& device, std::string& error);

}  // namespace platform
