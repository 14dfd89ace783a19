#pragma once
// The lines the program prints of its own accord, on the error stream: each
// starts with "orvalux: ", and one about a back end names it next
// ("orvalux: ola: ..."), so that a line in a terminal or a log says where it
// came from. The run-time error report ("Runtime error N") is the system's
// own and stays as it is.

#include <string>
#include <string_view>

namespace platform {

// "orvalux: " + text + "\n".
std::string MessageLine(std::string_view text);

// Writes MessageLine(text) to the error stream in one piece, so that lines
// of two threads never mix.
void PrintMessage(std::string_view text);

}  // namespace platform
