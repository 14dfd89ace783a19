#pragma once
// The sound level input (the old game port's first axis), one reading 1..255
// at a time. Back ends (none, audio, wav, joystick) and MakeLevelInput,
// which builds the one a choice names, live in platform/level/.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// What the game port reads with nothing connected.
inline constexpr uint8_t kUnconnectedLevel = 255;

class LevelInput {
 public:
  virtual ~LevelInput() = default;
  virtual uint8_t Read() = 0;  // one reading at the present moment
  virtual std::string Name() const = 0;
};

// Whether backend names a level input in a form MakeLevelInput takes
// ("none", "audio[:DEVICE]", "wav:FILE", "joystick[:DEVICE]"); if not,
// reason says why.
bool CheckLevelInputChoice(const std::string& backend, std::string& reason);

void InstallLevelInput(std::unique_ptr<LevelInput> input);  // null = none (reads 255)
uint8_t ReadLevel();  // costs one game-port read of modelled time

}  // namespace platform
