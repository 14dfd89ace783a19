#pragma once
// The options of a run: the user's settings file first, then the command
// line, which wins (the old program had neither).

#include <string>

namespace platform {

struct Options {
  std::string dir;                 // the show directory, absolute (default ~/Orvalux)
  bool headless = false;           // --video headless, or implied by --script
  int scale = 0;                   // whole window scale factor; 0: the largest that fits
  std::string scale_from;          // where it was asked for: "--scale 3" or "scale = 3 in FILE"
  bool fullscreen = false;
  std::string script;              // headless script (absolute after parsing)
  bool realtime = false;           // headless time follows the wall clock
  std::string lamps = "sim";
  std::string lamp_log;            // absolute after parsing
  std::string patch;               // DMX patch file, absolute after parsing; empty: none
  std::string level = "none";
  double level_gain = 1.0;
  std::string tone_log;            // absolute after parsing
  bool help = false;
  bool version = false;
};

// Reads the settings file (DefaultConfigPath, another one with --config
// FILE, none with --no-config) and then argv. File names on the command line
// are taken against the directory the program was started in, those in the
// settings file against the home directory; "~/" means the home directory in
// both. Returns false with one line saying what is wrong (the settings file's
// name and line first when the fault is there).
bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);

// The options, one a line, their descriptions aligned.
std::string UsageText();

}  // namespace platform
