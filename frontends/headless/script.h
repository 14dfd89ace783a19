#pragma once
// The headless script language: one command per line, actions at script
// times in milliseconds of virtual time.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::headless {

enum class ActionKind : uint8_t { Move, Down, Up, Key, ExtendedKey, Shot, End };

struct Action {
  uint64_t at_ms = 0;
  ActionKind kind = ActionKind::Move;
  int x = 0, y = 0;
  int button = 1;        // 1 left, 2 right, 4 middle
  uint8_t code = 0;      // key code or scan code
  std::string path;      // shot file, absolute
};

struct Script {
  std::vector<Action> actions;  // in time order
  uint64_t last_line_ms = 0;    // script clock after its last line
  bool has_end = false;
};

// Parses script text. Relative shot paths are taken against base_dir.
// Returns false with "line N: reason" on the first bad line.
bool ParseScript(const std::string& text, const std::string& base_dir, Script& script, std::string& error);

}  // namespace platform::headless
