/*
 * Checks the back end's text before splitting it, then passes the arguments to the maker of that
 * kind; gain goes to the audio and wav makers alone.
 */
#include "backends/level/make_level_input.h"

#include "platform/backend_choice.h"
#include "backends/level/joystick_level.h"
#include "backends/level/none_level.h"
#include "backends/level/wav_level.h"
#include "frontends/sdl/audio_capture_level.h"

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
  // Any kind not compared above ends here, so a new one needs its own line first.
  return MakeNoneLevel();
}

}  // namespace platform
