#include "platform/level/make_level_input.h"

#include "platform/backend_choice.h"
#include "platform/level/joystick_level.h"
#include "platform/level/none_level.h"
#include "platform/level/wav_level.h"
#include "platform/sdl/audio_capture_level.h"

namespace platform {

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

}  // namespace platform
