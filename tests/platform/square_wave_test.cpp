// The speaker's square wave on SDL's disk driver (which writes what it
// plays to a file in real time): the tone is played, and the stream is let
// go once the speaker has been silent for a while, so that an idle program
// is not woken a hundred times a second.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "frontends/sdl/square_wave.h"
#include "support/headless_fixture.h"

namespace {

using namespace std::chrono_literals;

size_t FileSize(const std::filesystem::path& p) {
  std::error_code ec;
  auto size = std::filesystem::file_size(p, ec);
  return ec ? 0 : size_t(size);
}

TEST(SquareWave, PlaysTheToneAndLetsTheStreamGoInSilence) {
  test::TempDir dir;
  const auto out = dir.path() / "speaker.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    platform::sdl::SquareWave wave;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(FileSize(out), 0u) << "no stream before the first tone";
    wave.SetTone(1000);
    std::this_thread::sleep_for(300ms);
    wave.SetTone(0);
    std::this_thread::sleep_for(2500ms);  // past the linger
    const size_t closed_size = FileSize(out);
    ASSERT_GT(closed_size, 0u);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(FileSize(out), closed_size) << "the stream still runs in silence";

    // 16-bit mono: a 1000 Hz square wave changes sign 2000 times a second.
    std::ifstream in(out, std::ios::binary);
    std::vector<int16_t> samples(closed_size / 2);
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0) ++first;
    ASSERT_LT(first, samples.size()) << "nothing was played";
    int flips = 0;
    size_t last = first;
    for (size_t i = first + 1; i < samples.size() && samples[i] != 0; ++i, last = i)
      if ((samples[i] > 0) != (samples[i - 1] > 0)) ++flips;
    const double played_s = double(last - first) / 44100.0;
    EXPECT_NEAR(flips / played_s, 2000.0, 40.0);
    EXPECT_NEAR(played_s, 0.3, 0.06);
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

// Without a sound system the speaker is silent, says so once, and the
// program goes on.
TEST(SquareWave, NoSoundIsOneLineAndSilence) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 2);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
      platform::sdl::SquareWave wave;
      for (int i = 0; i < 3; ++i) {
        wave.SetTone(440);
        std::this_thread::sleep_for(50ms);
        wave.SetTone(0);
      }
    }
    _exit(0);
  }
  close(fds[1]);
  std::string err;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("silent"), std::string::npos) << err;
}

}  // namespace
