// How fast the headless program runs in virtual time: the digital player
// plays steps of 20 ms on and 20 ms off for ten virtual minutes; the
// benchmark reports virtual seconds per wall second and the peak memory.
//   build/bench_headless_speed [BINARY]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_show.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  constexpr int kPlayMs = 600000;
  char pattern[] = "/tmp/orvalux-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path dir = pattern;
  bench::MakeBenchShow(dir, bench::BenchModule(20, 20, 0));
  std::ofstream(dir / "script.txt") << "wait 800\nclick " << bench::kPlayerIconX << " " << bench::kPlayerIconY
                                    << "\nwait 500\nclick " << bench::kForwardX << " " << bench::kForwardY
                                    << "\nwait " << kPlayMs << "\nend\n";
  const fs::path log = dir / "lamps.log";

  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execl(binary.c_str(), binary.c_str(), "--dir", dir.c_str(), "--script", (dir / "script.txt").c_str(),
          "--lamp-log", log.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  size_t changes = 0;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) ++changes;
  fs::remove_all(dir);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || changes < 1000) {
    std::fprintf(stderr, "headless_speed: the program failed (status %d, %zu lamp changes)\n", status, changes);
    return 1;
  }
  const double virtual_s = (800 + 500 + kPlayMs) / 1000.0;
  const double cpu_s = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("headless, player at 20/20 ms steps: %.0f virtual s in %.2f wall s = %.0f virtual s per wall s "
              "(%.2f CPU s, %zu lamp changes), peak memory %.1f MB\n",
              virtual_s, wall_s, virtual_s / wall_s, cpu_s, changes, double(usage.ru_maxrss) / 1024.0);
  return 0;
}
