#pragma once
// The PC speaker as a square wave on the sound card. The device is opened
// with the first tone; without one the speaker is simply silent.

#include <SDL.h>

#include <atomic>

namespace platform::sdl {

class SquareWave {
 public:
  SquareWave() = default;
  SquareWave(const SquareWave&) = delete;
  SquareWave& operator=(const SquareWave&) = delete;
  ~SquareWave();

  void SetTone(int hz);  // 0 = silence

 private:
  static void Fill(void* self, Uint8* stream, int len);
  bool Open();

  SDL_AudioDeviceID device_ = 0;
  bool tried_ = false;
  int rate_hz_ = 44100;
  std::atomic<int> tone_hz_{0};
  double phase_ = 0;  // 0..1 within one period; only the audio thread touches it
};

}  // namespace platform::sdl
