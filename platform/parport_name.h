#pragma once
// How a user names a parallel port: its device file ("/dev/parport0"), the
// kernel's port name ("parport0") or its I/O address ("0x378"). The command
// line checks the name; the parport back end finds the port by it.

#include <string_view>

namespace platform {

bool IsParportName(std::string_view text);
bool IsKernelPortName(std::string_view text);
// "0x378" or "0X0378": a hexadecimal I/O address.
bool ParseParportAddress(std::string_view text, unsigned long& address);

}  // namespace platform
