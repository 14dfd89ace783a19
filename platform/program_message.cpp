#include "platform/program_message.h"

#include <cstdio>

namespace platform {

std::string MessageLine(std::string_view text) {
  std::string line = "orvalux: ";
  line += text;
  line += '\n';
  return line;
}

void PrintMessage(std::string_view text) {
  const std::string line = MessageLine(text);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
