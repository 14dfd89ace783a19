#pragma once
// Whether an X server answers at a DISPLAY name. When the window cannot be
// opened, SDL says only that "x11 [is] not available", which does not tell
// the user that nothing listens there.

#include <string>

namespace platform::sdl {

// False only when the name is an X display of this machine (":N",
// "unix:N") or of a host ("HOST:N", "localhost:10.0" of ssh) and nothing
// accepts a connection there within a second; true when something does or
// the name is of another form.
bool XServerAnswers(const std::string& display);

}  // namespace platform::sdl
