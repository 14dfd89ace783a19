#include "frontends/sdl/audio_capture_level.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "platform/sample_level.h"

namespace platform {
namespace {

constexpr int kCaptureRateHz = 44100;
// Small buffers keep "the most recent sample" recent: about 6 ms.
constexpr Uint16 kCaptureFrames = 256;

// The sound libraries under SDL (ALSA above all) print their own diagnostics
// on the error stream while a device is looked for; a start that fails must
// say why in one line of ours, so they are kept quiet meanwhile.
class QuietErrorStream {
 public:
  QuietErrorStream() {
    saved_ = ::dup(STDERR_FILENO);
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) ::close(null_fd);
  }
  ~QuietErrorStream() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietErrorStream(const QuietErrorStream&) = delete;
  QuietErrorStream& operator=(const QuietErrorStream&) = delete;

 private:
  int saved_ = -1;
};

// SDL's reason, kept to one line.
std::string SdlReason() {
  std::string reason = SDL_GetError();
  std::replace(reason.begin(), reason.end(), '\n', ' ');
  return reason;
}

class AudioCaptureLevel final : public LevelInput {
 public:
  explicit AudioCaptureLevel(double gain) : gain_(gain) {}
  ~AudioCaptureLevel() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioCaptureLevel(const AudioCaptureLevel&) = delete;
  AudioCaptureLevel& operator=(const AudioCaptureLevel&) = delete;

  bool Open(const std::string& device, std::string& error) {
    SDL_AudioSpec want{};
    want.freq = kCaptureRateHz;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kCaptureFrames;
    want.callback = &AudioCaptureLevel::Captured;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts whatever the card delivers to one float channel.
    {
      QuietErrorStream quiet;
      device_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &have, 0);
    }
    if (device_ == 0) {
      error = std::string("audio: ") + (device.empty() ? "default capture device" : device) + ": " + SdlReason();
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  uint8_t Read() override { return SampleToLevel(latest_.load(std::memory_order_relaxed), gain_); }
  std::string Name() const override { return "audio"; }

 private:
  static void SDLCALL Captured(void* self, Uint8* stream, int len) {
    int count = len / int(sizeof(float));
    if (count <= 0) return;
    float last;
    SDL_memcpy(&last, stream + size_t(count - 1) * sizeof(float), sizeof last);
    static_cast<AudioCaptureLevel*>(self)->latest_.store(last, std::memory_order_relaxed);
  }

  double gain_;
  SDL_AudioDeviceID device_ = 0;
  std::atomic<float> latest_{0.0f};
};

}  // namespace

std::unique_ptr<LevelInput> MakeAudioCaptureLevel(const std::string& device, double gain, std::string& error) {
  int started = 0;
  {
    QuietErrorStream quiet;
    started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (started != 0) {
    error = "audio: cannot start the sound system: " + SdlReason();
    return nullptr;
  }
  // From here the destructor balances the subsystem count.
  auto level = std::make_unique<AudioCaptureLevel>(gain);
  if (!level->Open(device, error)) return nullptr;
  return level;
}

}  // namespace platform
