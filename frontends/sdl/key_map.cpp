/*
 * Sorts host keyboard input into two paths. Key presses are matched against shortcuts first, then
 * control keys, then cursor and function keys; whatever matches none is refused and left to arrive
 * as text. Text is cut into UTF-8 characters, and each becomes one code page 437 byte or is
 * dropped.
 */
#include "frontends/sdl/key_map.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform::sdl {
namespace {

bool ExtendedScan(SDL_Keycode sym, bool num_lock, uint8_t& scan_code) {
  switch (sym) {
    case SDLK_UP: scan_code = scan::kUp; return true;
    case SDLK_DOWN: scan_code = scan::kDown; return true;
    case SDLK_LEFT: scan_code = scan::kLeft; return true;
    case SDLK_RIGHT: scan_code = scan::kRight; return true;
    case SDLK_INSERT: scan_code = scan::kInsert; return true;
    case SDLK_DELETE: scan_code = scan::kDelete; return true;
    case SDLK_HOME: scan_code = scan::kHome; return true;
    case SDLK_END: scan_code = scan::kEnd; return true;
    case SDLK_PAGEUP: scan_code = scan::kPgUp; return true;
    case SDLK_PAGEDOWN: scan_code = scan::kPgDn; return true;
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    // Relies on the F-key scan codes being consecutive: F3 gives kF1 + 2. F11 and F12 have no code
    // here.
    scan_code = uint8_t(scan::kF1 + (sym - SDLK_F1));
    return true;
  }
  // The keypad is a second cursor block while Num Lock is off, as on the PC.
  if (num_lock) return false;
  switch (sym) {
    case SDLK_KP_8: scan_code = scan::kUp; return true;
    case SDLK_KP_2: scan_code = scan::kDown; return true;
    case SDLK_KP_4: scan_code = scan::kLeft; return true;
    case SDLK_KP_6: scan_code = scan::kRight; return true;
    case SDLK_KP_0: scan_code = scan::kInsert; return true;
    case SDLK_KP_PERIOD: scan_code = scan::kDelete; return true;
    case SDLK_KP_7: scan_code = scan::kHome; return true;
    case SDLK_KP_1: scan_code = scan::kEnd; return true;
    case SDLK_KP_9: scan_code = scan::kPgUp; return true;
    case SDLK_KP_3: scan_code = scan::kPgDn; return true;
    default: return false;
  }
}

}  // namespace

bool SwallowsText(const SDL_Keysym& key) {
  bool alt_gr = (key.mod & (KMOD_RALT | KMOD_MODE)) != 0;
  // AltGr wins even with Ctrl held, because some hosts report AltGr as Ctrl plus right Alt and its
  // characters must still be typed.
  return !alt_gr && (key.mod & (KMOD_CTRL | KMOD_LALT)) != 0;
}

bool KeyDownToPcKey(const SDL_Keysym& key, PcKey& out) {
  bool ctrl = (key.mod & KMOD_CTRL) != 0;
  // AltGr (reported as MODE) types characters; it is no Alt for shortcuts.
  bool alt = (key.mod & KMOD_ALT) != 0 && (key.mod & KMOD_MODE) == 0;
  // With Ctrl and Alt both held, neither shortcut matches and the key goes on to the tables below.
  if (alt && !ctrl && key.sym == SDLK_x) {
    out = {true, scan::kAltX};
    return true;
  }
  if (ctrl && !alt && key.sym == SDLK_c) {
    out = {false, kKeyCtrlC};
    return true;
  }
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = {false, kKeyEnter}; return true;
    case SDLK_BACKSPACE: out = {false, kKeyBackspace}; return true;
    case SDLK_ESCAPE: out = {false, kKeyEscape}; return true;
    case SDLK_TAB: out = {false, kKeyTab}; return true;
    default: break;
  }
  uint8_t scan_code = 0;
  if (ExtendedScan(key.sym, (key.mod & KMOD_NUM) != 0, scan_code)) {
    out = {true, scan_code};
    return true;
  }
  return false;
}

std::vector<uint8_t> TextToCodes(std::string_view utf8) {
  std::vector<uint8_t> codes;
  size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
    // stray continuation byte counts as one, so the loop always moves on.
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A character cut off at the end is taken byte by byte.
    if (i + len > utf8.size()) len = 1;
    std::string_view one = utf8.substr(i, len);
    i += len;
    std::string code = Cp437(one);
    // A question mark counts as a real code only if it was typed; otherwise it marks a character
    // without one.
    if (code.size() != 1 || (code[0] == '?' && one != "?")) continue;
    // Codes below 32 are control keys to the program, never typed text.
    auto c = static_cast<uint8_t>(code[0]);
    if (c >= 32) codes.push_back(c);
  }
  return codes;
}

}  // namespace platform::sdl
