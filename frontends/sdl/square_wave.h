#pragma once
// The PC speaker as a square wave on the sound card. The sound system is
// started in the background as the window opens, so that neither the first
// picture nor the first tone waits for it; the device is open only while
// tones sound (an open stream wakes the program about a hundred times a
// second, silent or not). Without a sound device the speaker is silent,
// and one line says so.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::sdl {

class SquareWave {
 public:
  SquareWave();
  SquareWave(const SquareWave&) = delete;
  SquareWave& operator=(const SquareWave&) = delete;
  ~SquareWave();

  void SetTone(int hz);  // 0 = silence; never waits for the device

 private:
  static void SDLCALL Fill(void* self, Uint8* stream, int len);
  void Run();
  bool StartAudio();
  void StopAudio();
  bool OpenDevice();
  void CloseDevice();

  std::mutex mutex_;
  std::condition_variable changed_;
  bool quit_ = false;
  int wanted_hz_ = 0;            // under mutex_: what the program asked for
  uint64_t silent_since_us_ = 0;  // under mutex_

  // Only the worker touches these.
  bool audio_started_ = false;
  bool shared_ = false;  // the sound system was started by another part (level input)
  bool polls_ = false;   // its driver wakes the program while it runs
  bool failed_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::vector<std::future<void>> closing_;  // streams being let go
  int rate_hz_ = 44100;

  std::atomic<int> tone_hz_{0};  // what the audio callback plays
  double phase_ = 0;             // 0..1 within one period; audio thread only
  std::thread worker_;
};

}  // namespace platform::sdl
