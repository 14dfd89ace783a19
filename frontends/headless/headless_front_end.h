#pragma once
// The scripted front end: virtual time (or the wall clock with realtime),
// scripted mouse and key actions, PNG shots, no window.

#include <memory>

#include "frontends/headless/script.h"
#include "platform/front_end.h"

namespace platform::headless {

struct HeadlessSettings {
  bool realtime = false;
};

// The front end runs the script's actions as time reaches them. When the
// script says "end" the program ends with code 0; a script without "end"
// ends it 1000 ms after its last line.
std::unique_ptr<FrontEnd> MakeHeadlessFrontEnd(Script script, HeadlessSettings settings);

}  // namespace platform::headless
