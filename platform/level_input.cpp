#include "platform/level_input.h"

#include "platform/backend_choice.h"
#include "platform/timing.h"

namespace platform {
namespace {

std::unique_ptr<LevelInput>& Installed() {
  static std::unique_ptr<LevelInput> input;
  return input;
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

void InstallLevelInput(std::unique_ptr<LevelInput> input) { Installed() = std::move(input); }

uint8_t ReadLevel() {
  ChargeUs(kGamePortReadCostUs);
  return Installed() ? Installed()->Read() : kUnconnectedLevel;
}

}  // namespace platform
