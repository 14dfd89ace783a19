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

std::unique_ptr<LevelInput> MakeLevelInput(const std::string& backend, double gain, std::string& error) {
  const auto [kind, args, has_args] = SplitBackendChoice(backend);
  if (kind == "none" && !has_args) return MakeNoneLevel();
  if (kind == "audio") return MakeAudioCaptureLevel(args, gain, error);
  if (kind == "joystick") return MakeJoystickLevel(args, error);
  if (kind == "wav") {
    if (args.empty()) {
      error = "wav: no file given (wav:FILE)";
      return nullptr;
    }
    return MakeWavLevel(args, gain, error);
  }
  error = "level: unknown level input \"" + backend + "\" (none, audio[:DEVICE], wav:FILE, joystick[:DEVICE])";
  return nullptr;
}

void InstallLevelInput(std::unique_ptr<LevelInput> input) { Installed() = std::move(input); }

uint8_t ReadLevel() {
  ChargeUs(kGamePortReadCostUs);
  return Installed() ? Installed()->Read() : kUnconnectedLevel;
}

}  // namespace platform
