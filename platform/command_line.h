#pragma once
// The command line of the platform layer (the old program had none).

#include <string>

namespace platform {

struct Options {
  std::string dir;                 // made the current directory before start
  bool headless = false;           // --video headless, or implied by --script
  int scale = 2;                   // whole window scale factor
  bool fullscreen = false;
  std::string script;              // headless script (absolute after parsing)
  bool realtime = false;           // headless time follows the wall clock
  std::string lamps = "sim";
  std::string lamp_log;            // absolute after parsing
  std::string level = "none";
  double level_gain = 1.0;
  std::string tone_log;            // absolute after parsing
  bool help = false;
  bool version = false;
};

// Parses argv. File names are made absolute against the directory the
// program was started in. Returns false with a one-line reason on bad input.
bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);
std::string UsageText();

}  // namespace platform
