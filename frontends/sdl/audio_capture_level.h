#pragma once
// The level from the sound card's capture input: a level back end that
// lives with the SDL front end, the only place that talks to SDL.

#include <memory>
#include <string>

#include "platform/level_input.h"

namespace platform {

// device: a capture device name as the audio system lists it; empty takes
// the default input. Null and an "audio: <reason>" line when no capture
// device can be opened.
std::unique_ptr<LevelInput> MakeAudioCaptureLevel(const std::string& device, double gain, std::string& error);

}  // namespace platform
