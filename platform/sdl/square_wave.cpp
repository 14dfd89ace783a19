#include "platform/sdl/square_wave.h"

#include <cstdint>

namespace platform::sdl {
namespace {
// Loud enough to hear, gentle enough not to startle through headphones.
constexpr int16_t kAmplitude = 6000;
}  // namespace

SquareWave::~SquareWave() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SquareWave::Open() {
  if (tried_) return device_ != 0;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = rate_hz_;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SquareWave::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_hz_ = have.freq > 0 ? have.freq : rate_hz_;
  return true;
}

void SquareWave::SetTone(int hz) {
  if (hz <= 0) {
    tone_hz_ = 0;
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);  // no audio thread work while silent
    return;
  }
  if (!Open()) return;
  tone_hz_ = hz;
  SDL_PauseAudioDevice(device_, 0);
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
