// How well the takt player keeps its beat: the real program plays 220 beats
// of 450 ms headless in real time, and every lamp change in its lamp log is
// compared with the time it was due.
//   build/bench_takt_timing [BINARY]

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "timing_run.h"

namespace {

constexpr int kBeats = 220;
constexpr double kBeatMs = 450, kOnMs = 100;  // the start values, 45 and 10 hundredths
constexpr double kHundredthMs = 10;
constexpr int kDriftWindow = 20;

files::LightModule BenchModule() {
  files::LightModule m = files::NewLightModule();
  m.Name = "Takt";
  m.Number = 1;
  for (int s = 0; s < files::kSteps; ++s) m.Pattern[s] = uint8_t(s + 1);  // never 0, so every beat is seen
  return m;
}

double Mean(const std::vector<double>& v, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += v[i];
  return sum / double(count);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  const files::LightModule module = BenchModule();
  const bench::fs::path dir = bench::MakeShowDir(module);
  if (dir.empty()) return 1;

  // Play2 opens the takt player, its forward button plays.
  const int play_ms = int(kBeats * kBeatMs) + 1000;
  std::vector<bench::LampWrite> writes;
  if (!bench::RunRealtime(binary, dir,
                          "wait 800\nclick 320 59\nwait 500\nclick 215 278\nwait " + std::to_string(play_ms) +
                              "\nend\n",
                          writes))
    return 1;
  bench::fs::remove_all(dir);
  if (writes.size() < 2 * kBeats) {
    std::fprintf(stderr, "takt_timing: only %zu lamp writes logged\n", writes.size());
    return 1;
  }

  // The player counts in the clock's hundredths: beat k falls due k periods
  // after the hundredth in which the first one began, and its lamps go dark
  // kOnMs after that. Signed errors show drift.
  std::vector<double> beat_error, dark_error;
  const double start_tick_ms = std::floor(writes[0].ms / kHundredthMs) * kHundredthMs;
  for (int k = 0; k < kBeats; ++k) {
    const bench::LampWrite& on = writes[size_t(2 * k)];
    const bench::LampWrite& off = writes[size_t(2 * k + 1)];
    if (on.byte != module.Pattern[size_t(k % files::kSteps)] || off.byte != 0) {
      std::fprintf(stderr, "takt_timing: beat %d wrote %d/%d\n", k, on.byte, off.byte);
      return 1;
    }
    const double due_ms = start_tick_ms + k * kBeatMs;
    if (k > 0) beat_error.push_back(on.ms - due_ms);
    dark_error.push_back(off.ms - due_ms - kOnMs);
  }
  std::vector<double> beat_abs, dark_abs;
  for (double e : beat_error) beat_abs.push_back(std::fabs(e));
  for (double e : dark_error) dark_abs.push_back(std::fabs(e));
  const double drift_ms = Mean(beat_error, beat_error.size() - kDriftWindow, kDriftWindow) -
                          Mean(beat_error, 0, kDriftWindow);
  const double last_ms = beat_error.back();

  std::printf("takt player, %d beats of %.0f ms in real time:\n", kBeats, kBeatMs);
  std::printf("  beat start against due time: median %.3f ms, 99th percentile %.3f ms, max %.3f ms (goal: p99 <= 1 ms)\n",
              bench::Percentile(beat_abs, 0.5), bench::Percentile(beat_abs, 0.99), bench::Percentile(beat_abs, 1.0));
  std::printf("  lamps dark against due time:  median %.3f ms, 99th percentile %.3f ms, max %.3f ms\n",
              bench::Percentile(dark_abs, 0.5), bench::Percentile(dark_abs, 0.99), bench::Percentile(dark_abs, 1.0));
  std::printf("  drift: last %d beats against the first %d: %+.3f ms on average; beat %d off by %+.3f ms\n",
              kDriftWindow, kDriftWindow, drift_ms, kBeats, last_ms);
  const bool ok = bench::Percentile(beat_abs, 0.99) <= 1.0 && std::fabs(drift_ms) <= 0.5 && std::fabs(last_ms) <= 1.0;
  return ok ? 0 : 2;
}
