#pragma once
// The sound level input (the old game port's first axis), one reading 1..255
// at a time. Back ends (none, audio, wav, joystick) and MakeLevelInput,
// which builds the one a choice names, live in backends/level/.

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

// One reading of the game port as the old program counted it: wait for the
// end of a pulse still running (at most 255 reads), start the timing pulses,
// then count from start while the axis' bit stays high, up to 255. The
// installed level is the length of axis 0's pulse in reads; every read is
// paid in modelled time, so a reading of L costs about L + 1 reads and a
// saturated one 255 more for the next reading's wait. Only axis 0 is wired:
// the other bits never drop. 1..255 for start 0.
int16_t ReadGamePort(uint8_t axis_bit, int16_t start);
inline constexpr int kGamePortMaxReads = 255;

}  // namespace platform
