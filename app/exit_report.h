#pragma once
// How a run ends, as the user sees it: the exit code, and on the error
// stream the run-time error report ("Runtime error N", the detail on a
// second line, both as the system has them) or the reason the program
// stopped (a line of the program's own, platform/program_message.h).

#include <functional>
#include <ostream>

namespace platform {

// Runs the program body. Returns 0 when it returns, the code of an
// ExitProgram, or N for a run-time error (graphics mode is left before the
// report is written). A failed allocation is run-time error 203.
int RunAndReport(const std::function<void()>& body, std::ostream& err);

}  // namespace platform
