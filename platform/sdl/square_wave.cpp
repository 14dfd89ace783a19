#include "platform/sdl/square_wave.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdio>

#include "platform/monotonic_clock.h"

namespace platform::sdl {
namespace {

// Loud enough to hear, gentle enough not to startle through headphones.
constexpr int16_t kAmplitude = 6000;
// Beeps come in groups with short gaps: the device stays open this long
// after a tone ends, so that the next one needs no new stream.
constexpr uint64_t kLingerUs = 1500000;
// About 12 ms a buffer: short enough for a beep to start and stop on time.
constexpr Uint16 kBufferFrames = 512;

// The ALSA library writes its own diagnostics to the terminal, eight lines
// for every device it fails to open; the speaker reports its state itself.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SquareWave::SquareWave() : worker_([this] { Run(); }) {}

SquareWave::~SquareWave() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_one();
  worker_.join();
}

void SquareWave::SetTone(int hz) {
  hz = hz > 0 ? hz : 0;
  tone_hz_ = hz;  // an open device follows at once
  {
    std::lock_guard lock(mutex_);
    wanted_hz_ = hz;
    if (hz == 0) silent_since_us_ = MonotonicUs();
  }
  changed_.notify_one();
}

void SquareWave::Run() {
  snd_lib_error_set_handler(&QuietAlsa);
  // Starting the sound system can take a tenth of a second (a sound server
  // to connect to, devices to list): here it costs the program nothing.
  audio_started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audio_started_) {
    std::fprintf(stderr, "orvalux: no sound (%s); the speaker stays silent\n", SDL_GetError());
    failed_ = true;
  }
  std::unique_lock lock(mutex_);
  for (;;) {
    if (quit_) break;
    if (wanted_hz_ > 0 && device_ == 0 && !failed_) {
      lock.unlock();
      bool opened = OpenDevice();
      lock.lock();
      if (!opened) failed_ = true;
      continue;
    }
    if (wanted_hz_ == 0 && device_ != 0) {
      uint64_t close_at = silent_since_us_ + kLingerUs, now = MonotonicUs();
      if (now >= close_at) {
        lock.unlock();
        CloseDevice();
        lock.lock();
        continue;
      }
      changed_.wait_for(lock, std::chrono::microseconds(close_at - now));
      continue;
    }
    changed_.wait(lock);
  }
  lock.unlock();
  CloseDevice();
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SquareWave::OpenDevice() {
  if (!audio_started_) return false;
  SDL_AudioSpec want{};
  want.freq = rate_hz_;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &SquareWave::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    std::fprintf(stderr, "orvalux: no sound device (%s); the speaker stays silent\n", SDL_GetError());
    return false;
  }
  rate_hz_ = have.freq > 0 ? have.freq : rate_hz_;
  phase_ = 0;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SquareWave::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SquareWave::Fill(void* self, Uint8* stream, int len) {
  auto* wave = static_cast<SquareWave*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  int samples = len / int(sizeof(int16_t));
  int hz = wave->tone_hz_.load();
  double step = hz > 0 ? double(hz) / wave->rate_hz_ : 0;
  for (int i = 0; i < samples; ++i) {
    if (hz <= 0) {
      out[i] = 0;
      continue;
    }
    out[i] = wave->phase_ < 0.5 ? kAmplitude : int16_t(-kAmplitude);
    wave->phase_ += step;
    if (wave->phase_ >= 1) wave->phase_ -= int(wave->phase_);
  }
}

}  // namespace platform::sdl
