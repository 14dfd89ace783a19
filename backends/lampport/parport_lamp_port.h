#pragma once
// A real parallel port through libieee1284: the byte goes to the data
// register, D0 = bit 0.

#include <memory>
#include <string>
#include <string_view>

#include "platform/lamp_port.h"
#include "platform/parport_name.h"

namespace platform {

// Whether the port libieee1284 lists with this name, device file (may be
// null) and base address is the one the user named.
bool ParportMatches(std::string_view wanted, const char* name, const char* filename, unsigned long base_addr);

// The line for a port that could not be opened, told from the error of
// opening its device file: "no such port", "no access" or "in use". port
// is the name shown, device_file what was tried ("" for direct I/O).
std::string ParportOpenFailure(const std::string& port, const std::string& device_file, int open_errno);

// device: a name as platform/parport_name.h takes it; empty takes the first
// port (0x378 when the library offers the legacy addresses). Null and a
// "parport: <reason>" line when no such port can be claimed.
std::unique_ptr<LampPort> MakeParportLampPort(const std::string& device, std::string& error);

}  // namespace platform
