// How fast the drum player answers the music, and how long its tick is:
// the real program plays pulses from an audio file headless, once in real
// time and once in virtual time, and its lamp log is compared with the
// pulses' onsets. A tick is seen as the spacing of the lamp writes of
// consecutive dark ticks; the old program's tick follows from its counts of
// port reads and mouse-driver calls.
//   build/bench_drum_onset [BINARY]

#include <sndfile.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timing_run.h"
#include "files/light_module.h"
#include "platform/sample_level.h"
#include "platform/timing.h"

namespace fs = std::filesystem;
using bench::Percentile;

namespace {

constexpr int kRateHz = 44100;
constexpr double kLeadInMs = 1000, kSpacingMs = 250, kPulseMs = 40;
constexpr int kPulses = 120;
constexpr double kMedianGoalMs = 10, kP99GoalMs = 20, kTickToleranceShare = 0.10;

// Pulses with a sharp attack, like a kick drum's: the level jumps at once.
std::vector<double> WritePulses(const fs::path& path) {
  std::vector<float> samples(size_t(kRateHz * (kLeadInMs + kPulses * kSpacingMs) / 1000), 0.0f);
  std::vector<double> onsets_ms;
  for (int k = 0; k < kPulses; ++k) {
    const double at_ms = kLeadInMs + k * kSpacingMs;
    onsets_ms.push_back(at_ms);
    const size_t from = size_t(at_ms * kRateHz / 1000), width = size_t(kPulseMs * kRateHz / 1000);
    for (size_t n = from; n < from + width && n < samples.size(); ++n) samples[n] = 0.95f;
  }
  SF_INFO info{};
  info.samplerate = kRateHz;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return {};
  sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
  sf_close(file);
  return onsets_ms;
}

struct Run {
  bool ok = false;
  std::vector<std::pair<double, int>> writes;
  double cpu_s = 0, wall_s = 0;
};

Run RunProgram(const std::string& binary, const fs::path& dir, bool realtime) {
  const fs::path log = dir / (realtime ? "real.log" : "virtual.log");
  std::vector<std::string> args = {binary, "--no-config", "--dir", dir.string(), "--script", (dir / "script.txt").string(),
                                   "--level", "wav:" + (dir / "pulses.wav").string(), "--lamp-log", log.string()};
  if (realtime) args.push_back("--realtime");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Run run;
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  clock_gettime(CLOCK_MONOTONIC, &end);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.cpu_s = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.wall_s = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
  std::ifstream in(log);
  double ms = 0;
  int byte = 0;
  while (in >> ms >> byte) run.writes.push_back({ms, byte});
  return run;
}

struct Figures {
  std::vector<double> latency_ms, tick_ms;
  size_t missed = 0, extra = 0;
};

// Beats are the lamp writes that are not 0; each belongs to the last onset
// before it. Dark ticks write 0 on every tick.
Figures Measure(const Run& run, const std::vector<double>& onsets_ms, double from_ms, double until_ms) {
  Figures f;
  std::vector<double> beats;
  for (const auto& [ms, byte] : run.writes)
    if (byte != 0 && ms >= from_ms && ms < until_ms) beats.push_back(ms);
  for (double onset : onsets_ms) {
    if (onset < from_ms || onset + kSpacingMs > until_ms) continue;
    const size_t n = size_t(std::count_if(beats.begin(), beats.end(),
                                          [&](double b) { return b >= onset && b < onset + kSpacingMs; }));
    if (n == 0) ++f.missed;
    if (n > 1) f.extra += n - 1;
    auto first = std::find_if(beats.begin(), beats.end(), [&](double b) { return b >= onset; });
    if (n > 0) f.latency_ms.push_back(*first - onset);
  }
  // Costs are paid by sleeping once a millisecond is owed, so single ticks
  // come in bursts: the tick is taken over twenty dark ticks in a row.
  constexpr size_t kTicksPerWindow = 20;
  size_t run_start = 0;
  for (size_t i = 1; i < run.writes.size(); ++i) {
    if (run.writes[i].second != 0 || run.writes[i - 1].second != 0 || run.writes[i].first < from_ms) {
      run_start = i;
      continue;
    }
    if (i - run_start == kTicksPerWindow) {
      f.tick_ms.push_back((run.writes[i].first - run.writes[run_start].first) / double(kTicksPerWindow));
      run_start = i;
    }
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  files::LightModule module = files::NewLightModule();
  module.Name = "Bench";
  module.Number = 1;
  for (int s = 0; s < files::kSteps; ++s) module.Pattern[size_t(s)] = uint8_t(s + 1);
  const fs::path dir = bench::MakeShowDir(module);
  if (dir.empty()) return 1;
  const std::vector<double> onsets_ms = WritePulses(dir / "pulses.wav");
  if (onsets_ms.empty()) return 1;

  // The drum starts during the pulses, so that its calibration (about 400
  // ms) hears two of them.
  const double start_ms = 1200, until_ms = kLeadInMs + kPulses * kSpacingMs;
  std::ofstream(dir / "script.txt") << "wait 500\nclick 376 59\nat " << start_ms - 50 << "\nclick 125 285\nat "
                                    << until_ms << "\nclick 339 285\nwait 200\nend\n";

  const Run real = RunProgram(binary, dir, true), virt = RunProgram(binary, dir, false);
  if (!real.ok || !virt.ok) {
    std::fprintf(stderr, "drum_onset: the program failed\n");
    return 1;
  }
  // Measured from the second pulse after the calibration.
  const double from_ms = start_ms + 1000;
  const Figures r = Measure(real, onsets_ms, from_ms, until_ms), v = Measure(virt, onsets_ms, from_ms, until_ms);
  if (r.latency_ms.empty() || r.tick_ms.empty() || v.latency_ms.empty()) {
    std::fprintf(stderr, "drum_onset: no beats logged\n");
    return 1;
  }
  const double old_tick_us = 6.0 * (1 + platform::kSilentLevel) * platform::kGamePortReadCostUs +
                             8.0 * platform::kMouseCallCostUs;
  const double real_tick_ms = Percentile(r.tick_ms, 0.5);
  std::printf("drum player, %zu pulses every %.0f ms:\n", r.latency_ms.size() + r.missed, kSpacingMs);
  std::printf("  onset to lamp change, real time:    median %.2f ms, 99th percentile %.2f ms, max %.2f ms"
              " (goal: median <= %.0f, p99 <= %.0f); %zu missed, %zu extra beats\n",
              Percentile(r.latency_ms, 0.5), Percentile(r.latency_ms, 0.99), Percentile(r.latency_ms, 1.0),
              kMedianGoalMs, kP99GoalMs, r.missed, r.extra);
  std::printf("  onset to lamp change, virtual time: median %.2f ms, 99th percentile %.2f ms (the rule's own share)\n",
              Percentile(v.latency_ms, 0.5), Percentile(v.latency_ms, 0.99));
  std::printf("  dark tick over 20 in a row: real time median %.3f ms, 99th percentile %.3f ms; the old program's %.3f ms"
              " (6 readings of a silent input and 8 pointer reads; goal: within %.0f %%)\n",
              real_tick_ms, Percentile(r.tick_ms, 0.99), old_tick_us / 1000, 100 * kTickToleranceShare);
  std::printf("  CPU: %.1f %% of one core over %.1f s\n", 100 * real.cpu_s / real.wall_s, real.wall_s);
  fs::remove_all(dir);
  const bool met = Percentile(r.latency_ms, 0.5) <= kMedianGoalMs && Percentile(r.latency_ms, 0.99) <= kP99GoalMs &&
                   std::fabs(real_tick_ms * 1000 - old_tick_us) <= kTickToleranceShare * old_tick_us &&
                   r.missed == 0 && r.extra == 0;
  return met ? 0 : 2;
}
