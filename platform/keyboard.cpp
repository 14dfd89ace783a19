/*
 * Queues key codes in one shared buffer: the front end feeds them in, and readers pump it before
 * looking, so that fresh keys are seen.
 */
#include "platform/keyboard.h"

#include <deque>

#include "platform/front_end.h"
#include "platform/timing.h"

namespace platform {
namespace {

// The old BIOS buffer held 15 keys; a little more does no harm.
constexpr size_t kBufferCapacity = 64;

std::deque<uint8_t>& Buffer() {
  static std::deque<uint8_t> buffer;
  return buffer;
}

}  // namespace

bool KeyPressed() {
  CurrentFrontEnd().Pump();
  return !Buffer().empty();
}

uint8_t ReadKey() {
  while (!KeyPressed()) IdleYield();
  uint8_t code = Buffer().front();
  Buffer().pop_front();
  return code;
}

void FlushKeyboard() {
  CurrentFrontEnd().Pump();
  Buffer().clear();
}

void FeedKey(uint8_t code) {
  if (Buffer().size() < kBufferCapacity) Buffer().push_back(code);
}

void FeedExtendedKey(uint8_t scan_code) {
  // Both bytes go in or neither: with 63 codes waiting the key is dropped, since a lone 0 would
  // turn the next code into a scan code.
  if (Buffer().size() + 2 <= kBufferCapacity) {
    Buffer().push_back(0);
    Buffer().push_back(scan_code);
  }
}

void ResetKeyboard() { Buffer().clear(); }

}  // namespace platform
