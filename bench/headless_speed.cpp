// How fast the headless program runs in virtual time: the digital player
// plays steps of 20 ms on and 20 ms off for ten virtual minutes; the
// benchmark reports virtual seconds per wall second and the peak memory.
//   build/bench_headless_speed [BINARY]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "timing_run.h"

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  constexpr int kPlayMs = 600000;
  const bench::fs::path dir = bench::MakeShowDir(bench::StepModule(20, 20, 0));
  if (dir.empty()) return 1;

  std::vector<bench::LampWrite> writes;
  rusage usage{};
  const auto start = std::chrono::steady_clock::now();
  const bool ran = bench::RunHeadless(binary, dir, std::string(bench::kPlayDigitalPlayer) + "wait " +
                                                       std::to_string(kPlayMs) + "\nend\n",
                                      false, writes, {}, &usage);
  const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bench::fs::remove_all(dir);
  if (!ran || writes.size() < 1000) {
    std::fprintf(stderr, "headless_speed: the player did not play (%zu lamp changes)\n", writes.size());
    return 1;
  }
  const double virtual_s = (800 + 500 + kPlayMs) / 1000.0;
  const double cpu_s = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("headless, player at 20/20 ms steps: %.0f virtual s in %.2f wall s = %.0f virtual s per wall s "
              "(%.2f CPU s, %zu lamp changes), peak memory %.1f MB\n",
              virtual_s, wall_s, virtual_s / wall_s, cpu_s, writes.size(), double(usage.ru_maxrss) / 1024.0);
  return 0;
}
