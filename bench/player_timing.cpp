// How well the digital player keeps time: the real program plays 100 steps
// headless in real time, and every lamp change in its lamp log is compared
// with the time it was due.
//   build/bench_player_timing [BINARY]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "timing_run.h"

namespace {

constexpr int kStepsToPlay = 100;

files::LightModule BenchModule() {
  files::LightModule m = files::NewLightModule();
  m.Name = "Bench";
  m.Number = 1;
  for (int s = 0; s < files::kSteps; ++s) {
    m.Pattern[s] = uint8_t(s + 1);  // never 0, so every step is seen
    m.OnTime[s] = uint16_t(20 + s);
    m.OffTime[s] = uint16_t(15 + s);
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  const files::LightModule module = BenchModule();
  const bench::fs::path dir = bench::MakeShowDir(module);
  if (dir.empty()) return 1;

  double pass_ms = 0;
  for (int s = 0; s < files::kSteps; ++s) pass_ms += module.OnTime[s] + module.OffTime[s];
  const int play_ms = int(pass_ms * kStepsToPlay / files::kSteps) + 1000;
  std::vector<bench::LampWrite> writes;
  if (!bench::RunRealtime(binary, dir,
                          "wait 800\nclick 296 59\nwait 500\nclick 180 324\nwait " + std::to_string(play_ms) +
                              "\nend\n",
                          writes)) {
    std::fprintf(stderr, "player_timing: no lamp log\n");
    return 1;
  }
  auto first = std::find_if(writes.begin(), writes.end(), [&](auto& w) { return w.byte == module.Pattern[0]; });
  if (first == writes.end() || writes.end() - first < 2 * kStepsToPlay) {
    std::fprintf(stderr, "player_timing: only %zu lamp writes logged\n", writes.size());
    return 1;
  }

  // Due times follow from the first change and the module's own times.
  std::vector<double> errors;
  double due = first->ms;
  auto w = first;
  for (int i = 0; i < kStepsToPlay; ++i) {
    const int s = i % files::kSteps;
    if (w[0].byte != module.Pattern[s] || w[1].byte != 0) {
      std::fprintf(stderr, "player_timing: step %d wrote %d/%d\n", i, w[0].byte, w[1].byte);
      return 1;
    }
    errors.push_back(std::fabs(w[0].ms - due));
    due += module.OnTime[s];
    errors.push_back(std::fabs(w[1].ms - due));
    due += module.OffTime[s];
    w += 2;
  }
  errors.erase(errors.begin());  // the first change defines the time line
  std::printf("digital player, %d steps, %zu lamp changes in real time:\n", kStepsToPlay, errors.size() + 1);
  std::printf("  error against due time: median %.3f ms, 99th percentile %.3f ms, max %.3f ms (goal: p99 <= 1 ms)\n",
              bench::Percentile(errors, 0.5), bench::Percentile(errors, 0.99), bench::Percentile(errors, 1.0));
  bench::fs::remove_all(dir);
  return bench::Percentile(errors, 0.99) <= 1.0 ? 0 : 2;
}
