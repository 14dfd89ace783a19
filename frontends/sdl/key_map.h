#pragma once
// Host keys to the old PC's key codes: text goes through code page 437,
// the keys that produce no text become ASCII control codes or extended keys.

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::sdl {

struct PcKey {
  bool extended = false;  // delivered as 0 followed by code
  uint8_t code = 0;
};

// The PC key for a key press that produces no text of its own (Enter,
// arrows, F-keys, Alt+X, Ctrl+C ...); false for keys that arrive as text or
// mean nothing to the program.
bool KeyDownToPcKey(const SDL_Keysym& key, PcKey& out);

// True when the press is a shortcut (Ctrl or left Alt held) whose text, if
// the host sends any, must not be typed as well.
bool SwallowsText(const SDL_Keysym& key);

// Text input (UTF-8) to code page 437 codes; characters without a code are
// dropped.
std::vector<uint8_t> TextToCodes(std::string_view utf8);

}  // namespace platform::sdl
