/*
 * Decodes a sound file into one mono vector up front, then answers each reading by turning the
 * program's elapsed time into an index into that vector. Readings touch no file and keep no
 * position, so samples that fall between two readings are skipped. An open failure is explained in
 * error, alongside a null result.
 */
#include "backends/level/wav_level.h"

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/sample_level.h"
#include "platform/timing.h"

namespace platform {
namespace {

class WavLevel final : public LevelInput {
 public:
  WavLevel(std::vector<float> mono, int sample_rate_hz, double gain)
      : mono_(std::move(mono)), sample_rate_hz_(sample_rate_hz), gain_(gain) {}

  uint8_t Read() override {
    // At 44100 Hz, 250 ms gives index 11025.
    double at = ElapsedMs() * sample_rate_hz_ / 1000.0;
    // Written as a negation so that NaN is refused too; the range must be checked before the cast
    // to size_t below.
    if (!(at >= 0) || at >= double(mono_.size())) return kSilentLevel;  // past the end
    return SampleToLevel(mono_[size_t(at)], gain_);
  }
  std::string Name() const override { return "wav"; }  // the file is named at start

 private:
  std::vector<float> mono_;
  int sample_rate_hz_;
  double gain_;
};

// Why sf_open refused the file. libsndfile names a missing or unreadable
// file only as "System error : ..."; the system's own words say which, and
// its other reasons are kept.
std::string OpenFailure(const std::string& path_utf8) {
  // With a null handle, libsndfile reports the last failed open, so this is fetched first.
  const int code = sf_error(nullptr);
  std::string reason = sf_strerror(nullptr);
  if (!reason.empty() && reason.back() == '.') reason.pop_back();
  std::error_code ec;
  // Tested before the probe, because on Linux fopen can open a folder for reading.
  if (std::filesystem::is_directory(path_utf8, ec)) return path_utf8 + " is a folder, not a sound file";
  std::FILE* probe = std::fopen(path_utf8.c_str(), "rb");
  if (!probe) return "cannot open " + path_utf8 + ": " + std::strerror(errno);
  std::fclose(probe);
  if (code == SF_ERR_UNRECOGNISED_FORMAT) return path_utf8 + " is not a sound file of a format libsndfile reads";
  return "cannot read " + path_utf8 + ": " + reason;
}

}  // namespace

std::unique_ptr<LevelInput> MakeWavLevel(const std::string& path_utf8, double gain, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path_utf8.c_str(), SFM_READ, &info);
  if (!file) {
    error = "wav: " + OpenFailure(path_utf8);
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
    sf_close(file);
    error = "wav: " + path_utf8 + ": no usable audio in the file";
    return nullptr;
  }
  std::vector<float> mono;
  std::vector<float> block(size_t(4096) * size_t(info.channels));
  for (;;) {
    sf_count_t frames = sf_readf_float(file, block.data(), 4096);
    if (frames <= 0) break;
    for (sf_count_t f = 0; f < frames; ++f) {
      double sum = 0;
      // Samples are interleaved: in stereo, frame 3 occupies block[6] and block[7], and their mean
      // becomes one mono sample.
      for (int c = 0; c < info.channels; ++c) sum += block[size_t(f) * size_t(info.channels) + size_t(c)];
      mono.push_back(float(sum / info.channels));
    }
  }
  sf_close(file);
  return std::make_unique<WavLevel>(std::move(mono), info.samplerate, gain);
}

}  // namespace platform
