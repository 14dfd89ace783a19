#pragma once
// The SDL2 front end: a real window titled "Orvalux" that fits the screen,
// the picture in it as large as fits and sharp, the pointer as a host
// cursor, the speaker as a square wave. The window lives on a thread of its
// own (window_thread.h), so that no lamp write waits for drawing.

#include <memory>
#include <string>

#include "platform/front_end.h"

namespace platform::sdl {

struct SdlSettings {
  int scale = 0;  // 0: the largest that fits the screen
  std::string scale_from{};  // where it was asked for, for a message: "--scale 3", "scale = 3 in FILE"
  bool fullscreen = false;
};

// Returns null and sets error when no window can be opened.
std::unique_ptr<FrontEnd> MakeSdlFrontEnd(const SdlSettings& settings, std::string& error);

}  // namespace platform::sdl
