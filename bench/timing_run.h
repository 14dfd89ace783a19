#pragma once
// What the player benchmarks share: a show directory of the shipped data
// holding one module as the current module, a headless run of the program
// (in real or in virtual time) with its lamp log, and percentiles.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/count_file.h"
#include "files/light_module.h"

namespace bench {

namespace fs = std::filesystem;

struct LampWrite {
  double ms;
  int byte;
};

inline void WriteRecords(const fs::path& path, const std::vector<std::vector<uint8_t>>& records) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
}

// Twelve steps, step s (from 0) on for on_ms + s * growth_ms and off for
// off_ms + s * growth_ms; the pattern is never 0, so every step is seen.
inline files::LightModule StepModule(int on_ms, int off_ms, int growth_ms) {
  files::LightModule m = files::NewLightModule();
  m.Name = "Bench";
  m.Number = 1;
  for (int s = 0; s < files::kSteps; ++s) {
    m.Pattern[s] = uint8_t(s + 1);
    m.OnTime[s] = uint16_t(on_ms + s * growth_ms);
    m.OffTime[s] = uint16_t(off_ms + s * growth_ms);
  }
  return m;
}

// A fresh directory with the shipped data and the module as module 1 and
// the current module. Empty on failure.
inline fs::path MakeShowDir(const files::LightModule& module) {
  char pattern[] = "/tmp/orvalux-bench-XXXXXX";
  if (!mkdtemp(pattern)) return {};
  const fs::path dir = pattern;
  for (const auto& e : fs::directory_iterator(fs::path(ORVALUX_BUILD_DIR) / "data"))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.') fs::copy_file(e.path(), dir / e.path().filename());
  const auto bytes = files::EncodeLightModule(module);
  std::vector<uint8_t> module_bytes(bytes.begin(), bytes.end()), zero(files::kLightModuleBytes, 0);
  WriteRecords(dir / "0815.MOD", {zero, module_bytes});
  WriteRecords(dir / "Lampen.SST", {zero, module_bytes});
  const auto count = files::EncodeCount(1);
  WriteRecords(dir / "Index.Dat", {{0, 0}, {count.begin(), count.end()}});
  return dir;
}

// Where the main menu's icon "Play1" (the digital player) and the player's
// forward button are clicked.
inline constexpr const char* kPlayDigitalPlayer = "wait 800\nclick 296 59\nwait 500\nclick 180 324\n";

// Runs the program headless on the script; its lamp log, or nothing when
// the run failed. watch, if given, is called with the program's process id
// about every 20 ms while it runs; usage, if given, receives what the
// program used.
inline bool RunHeadless(const std::string& binary, const fs::path& dir, const std::string& script, bool realtime,
                        std::vector<LampWrite>& writes, const std::function<void(pid_t)>& watch = {},
                        rusage* usage = nullptr) {
  std::ofstream(dir / "script.txt") << script;
  const fs::path log = dir / "lamps.log";
  fs::remove(log);  // the program appends: this run's writes only
  std::vector<std::string> args{binary, "--no-config", "--dir", dir.string(), "--script", (dir / "script.txt").string(),
                                 "--lamp-log", log.string()};
  if (realtime) args.push_back("--realtime");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage used{};
  if (watch) {
    while (wait4(pid, &status, WNOHANG, &used) == 0) {
      watch(pid);
      usleep(20000);
    }
  } else {
    wait4(pid, &status, 0, &used);
  }
  if (usage) *usage = used;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the program failed (status %d)\n", status);
    return false;
  }
  std::ifstream in(log);
  LampWrite w{};
  while (in >> w.ms >> w.byte) writes.push_back(w);
  return true;
}

inline bool RunRealtime(const std::string& binary, const fs::path& dir, const std::string& script,
                        std::vector<LampWrite>& writes, const std::function<void(pid_t)>& watch = {}) {
  return RunHeadless(binary, dir, script, true, writes, watch);
}

inline double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  size_t i = size_t(std::ceil(p * double(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}

}  // namespace bench
