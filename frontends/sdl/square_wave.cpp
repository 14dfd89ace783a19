#include "frontends/sdl/square_wave.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>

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
  shared_ = SDL_WasInit(SDL_INIT_AUDIO) != 0;
  if (!StartAudio()) {
    std::fprintf(stderr, "orvalux: no sound (%s); the speaker stays silent\n", SDL_GetError());
    failed_ = true;
  }
  // SDL's ALSA driver looks for new sound cards ten times a second for as
  // long as it runs; without a sound server it is started for each group
  // of tones instead (a few milliseconds).
  polls_ = audio_started_ && !shared_ && std::strcmp(SDL_GetCurrentAudioDriver(), "alsa") == 0;
  std::unique_lock lock(mutex_);
  if (polls_ && wanted_hz_ == 0) StopAudio();
  for (;;) {
    if (quit_) break;
    if (wanted_hz_ > 0 && device_ == 0 && !failed_) {
      lock.unlock();
      bool opened = OpenDevice();
      if (!opened) StopAudio();  // silent for good: nothing left to wake for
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
  closing_.clear();  // waits for every stream to be let go
  StopAudio();
}

bool SquareWave::StartAudio() {
  if (!audio_started_) audio_started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  return audio_started_;
}

void SquareWave::StopAudio() {
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_started_ = false;
}

bool SquareWave::OpenDevice() {
  if (!StartAudio()) {
    std::fprintf(stderr, "orvalux: no sound (%s); the speaker stays silent\n", SDL_GetError());
    return false;
  }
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
  SDL_AudioDeviceID device = device_;
  device_ = 0;
  if (polls_) {
    SDL_CloseAudioDevice(device);
    StopAudio();
    return;
  }
  // A sound server may take a second or two to let a stream go; a tone
  // that comes meanwhile gets a stream of its own instead of waiting. Once
  // paused, the old stream never calls Fill again.
  SDL_PauseAudioDevice(device, 1);
  std::erase_if(closing_, [](std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  closing_.push_back(std::async(std::launch::async, [device] { SDL_CloseAudioDevice(device); }));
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
