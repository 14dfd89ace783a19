#pragma once
// The first axis of a Linux joystick device: the modern form of the game
// port the level source was wired to.

#include <memory>
#include <string>

#include "platform/level_input.h"

namespace platform {

inline constexpr const char* kDefaultJoystickDevice = "/dev/input/js0";

// Null and a "joystick: <device>: <reason>" line when the device cannot be
// opened.
std::unique_ptr<LevelInput> MakeJoystickLevel(const std::string& device, std::string& error);

// Axis value -32767..32767 (-32768 taken as -32767) to a reading 1..255.
uint8_t AxisToLevel(int axis_value);

}  // namespace platform
