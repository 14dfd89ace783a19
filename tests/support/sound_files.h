#pragma once
// Audio files made by the tests, for the level input: silence, noise and
// kick-like thumps at a known tempo, laid one after the other on a tape and
// written as a WAV through libsndfile.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace test::sound {

inline constexpr double kPi = 3.14159265358979323846;

// Writes interleaved float samples; frame n plays at n / rate_hz seconds.
inline void WriteWav(const std::string& path, int channels, const std::vector<float>& interleaved,
                     int rate_hz, int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) {
  SF_INFO info{};
  info.samplerate = rate_hz;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
  sf_writef_float(file, interleaved.data(), sf_count_t(interleaved.size()) / channels);
  sf_close(file);
}

// A mono tape built from the start on; Now() says where the next piece goes.
class Tape {
 public:
  explicit Tape(int rate_hz = 22050) : rate_hz_(rate_hz) {}

  double NowMs() const { return 1000.0 * double(samples_.size()) / rate_hz_; }

  Tape& Silence(double ms) {
    samples_.resize(samples_.size() + Frames(ms), 0.0f);
    return *this;
  }
  // White noise of the amplitude: music as far as the level input can tell.
  Tape& Noise(double ms, float amplitude = 0.5f, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-amplitude, amplitude);
    for (size_t n = Frames(ms); n > 0; --n) samples_.push_back(sample(random));
    return *this;
  }
  // A sine tone: a steady sound that moves the level all the time.
  Tape& Tone(double ms, double hz, float amplitude) {
    for (size_t n = 0; n < Frames(ms); ++n)
      samples_.push_back(amplitude * float(std::sin(2 * kPi * hz * double(n) / rate_hz_)));
    return *this;
  }
  // Kick-like thumps: count positive half-sine pulses of width_ms, one every
  // spacing_ms, the first at once; onsets_ms collects where each begins.
  Tape& Thumps(int count, double spacing_ms, double width_ms = 50, float peak = 0.95f) {
    for (int k = 0; k < count; ++k) {
      const size_t start = samples_.size();
      onsets_ms.push_back(NowMs());
      const size_t width = Frames(width_ms);
      for (size_t n = 0; n < width; ++n) samples_.push_back(peak * float(std::sin(kPi * double(n) / double(width))));
      samples_.resize(start + Frames(spacing_ms), 0.0f);
    }
    return *this;
  }

  const Tape& Write(const std::string& path) const {
    WriteWav(path, 1, samples_, rate_hz_);
    return *this;
  }
  const std::vector<float>& samples() const { return samples_; }

  std::vector<double> onsets_ms;

 private:
  size_t Frames(double ms) const { return size_t(std::llround(ms * rate_hz_ / 1000.0)); }

  int rate_hz_;
  std::vector<float> samples_;
};

}  // namespace test::sound
