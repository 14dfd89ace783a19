#include "platform/level_input.h"

#include <algorithm>

#include "platform/backend_choice.h"
#include "platform/timing.h"

namespace platform {
namespace {

std::unique_ptr<LevelInput>& Installed() {
  static std::unique_ptr<LevelInput> input;
  return input;
}

// A reading that saturated left its pulse running: the next one first waits
// the whole 255 reads for it to end.
bool& PulseRunning() {
  static bool running = false;
  return running;
}

}  // namespace

bool CheckLevelInputChoice(const std::string& backend, std::string& reason) {
  const auto [kind, args, has_args] = SplitBackendChoice(backend);
  if ((kind == "none" && !has_args) || kind == "audio" || kind == "joystick") return true;
  if (kind == "wav") {
    if (!args.empty()) return true;
    reason = "\"" + backend + "\" names no file (wav:FILE)";
    return false;
  }
  reason = "\"" + backend + "\" is not a level input (none, audio[:DEVICE], wav:FILE, joystick[:DEVICE])";
  return false;
}

void InstallLevelInput(std::unique_ptr<LevelInput> input) {
  Installed() = std::move(input);
  PulseRunning() = false;
}

uint8_t ReadLevel() {
  ChargeUs(kGamePortReadCostUs);
  return Installed() ? Installed()->Read() : kUnconnectedLevel;
}

int16_t ReadGamePort(uint8_t axis_bit, int16_t start) {
  const unsigned mask = axis_bit < 8 ? 1u << axis_bit : 0u;
  // Waiting for a running pulse to end.
  const bool running = mask == 1 ? PulseRunning() : mask != 0;
  ChargeUs(uint32_t(running ? kGamePortMaxReads : 1) * kGamePortReadCostUs);
  // Counting: the loop runs at least once and stops at 255 or when the bit
  // drops. The first counting read is the moment the level is taken.
  int pulse_reads = kGamePortMaxReads;  // an unwired axis or button never drops
  if (mask == 0) pulse_reads = 1;
  if (mask == 1) pulse_reads = std::max<int>(1, ReadLevel());
  const int reads = start >= kGamePortMaxReads ? 1 : std::min(pulse_reads, kGamePortMaxReads - start);
  const int paid = mask == 1 ? 1 : 0;  // ReadLevel has paid its read
  if (reads > paid) ChargeUs(uint32_t(reads - paid) * kGamePortReadCostUs);
  if (mask == 1) PulseRunning() = pulse_reads >= kGamePortMaxReads || reads < pulse_reads;
  return int16_t(int32_t(start) + reads);
}

}  // namespace platform
