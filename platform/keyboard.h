#pragma once
// The keyboard buffer with the old PC's key codes: ASCII for characters
// (German letters in code page 437), and extended keys as 0 followed by the
// scan code.

#include <cstdint>

namespace platform {

// Extended-key scan codes (delivered after a 0).
namespace scan {
inline constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kInsert = 82, kDelete = 83, kAltX = 45,
                         kF1 = 59, kF10 = 68, kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81;
}
inline constexpr uint8_t kKeyEnter = 13, kKeyBackspace = 8, kKeyEscape = 27, kKeyTab = 9, kKeyCtrlC = 3;

bool KeyPressed();   // a key code is waiting
uint8_t ReadKey();   // waits (yielding) for a key code and takes it
void FlushKeyboard();

// Front-end side.
void FeedKey(uint8_t code);
void FeedExtendedKey(uint8_t scan_code);
void ResetKeyboard();

}  // namespace platform
