#pragma once
// The user's settings file: "key = value" lines, blank lines and lines
// whose first non-blank character is "#". A "#" later in a line belongs to
// the value (paths may hold one); a value in double quotes loses them.

#include <string>
#include <vector>

namespace platform {

struct ConfigEntry {
  std::string key, value;
  int line = 0;  // from 1
};

// $XDG_CONFIG_HOME/orvalux/orvalux.conf, or ~/.config/orvalux/orvalux.conf
// when that variable is unset or not an absolute path.
std::string DefaultConfigPath();

// Reads the entries of path in file order. A missing file is no entries
// unless must_exist. On failure error is one line that starts with the file
// name, and with ":LINE" when a line is at fault.
bool ReadConfigFile(const std::string& path, bool must_exist, std::vector<ConfigEntry>& entries, std::string& error);

}  // namespace platform
