#include "platform/level_input.h"

#include "platform/backend_choice.h"
#include "platform/level/audio_capture_level.h"
#include "platform/level/joystick_level.h"
#include "platform/level/none_level.h"
#include "platform/level/wav_level.h"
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

std::unique_ptr<LevelInput> MakeLevelInput(const std::string& backend, double gain, std::string& error) {
  if (!CheckLevelInputChoice(backend, error)) {
    error = "level: " + error;
    return nullptr;
  }
  const auto [kind, args, has_args] = SplitBackendChoice(backend);
  if (kind == "audio") return MakeAudioCaptureLevel(args, gain, error);
  if (kind == "joystick") return MakeJoystickLevel(args, error);
  if (kind == "wav") return MakeWavLevel(args, gain, error);
  return MakeNoneLevel();
}

void InstallLevelInput(std::unique_ptr<LevelInput> input) { Installed() = std::move(input); }

uint8_t ReadLevel() {
  ChargeUs(kGamePortReadCostUs);
  return Installed() ? Installed()->Read() : kUnconnectedLevel;
}

}  // namespace platform
