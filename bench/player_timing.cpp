// How well the digital player keeps time: the real program plays 100 steps
// headless in real time, and every lamp change in its lamp log is compared
// with the time it was due; once on a quiet machine, once with every core
// kept busy by a load this benchmark starts and ends itself.
//   build/bench_player_timing [BINARY]
// Goals: p99 at most 0.1 ms quiet; at most 0.5 ms under load when the
// program was granted real-time priority (it says which it got).

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "busy_load.h"
#include "timing_run.h"

namespace {

constexpr int kStepsToPlay = 100;
constexpr double kQuietGoalMs = 0.1;
constexpr double kLoadedGoalMs = 0.5;

struct Run {
  bool ok = false;
  std::vector<double> errors_ms;
  bool realtime_seen = false;  // the program's main thread ran at a real-time policy
};

Run PlayOnce(const std::string& binary, const bench::fs::path& dir, const files::LightModule& module, int play_ms) {
  Run run;
  std::vector<bench::LampWrite> writes;
  auto watch = [&](pid_t pid) {
    int policy = sched_getscheduler(pid) & ~SCHED_RESET_ON_FORK;
    if (policy == SCHED_RR || policy == SCHED_FIFO) run.realtime_seen = true;
  };
  if (!bench::RunRealtime(binary, dir,
                          std::string(bench::kPlayDigitalPlayer) + "wait " + std::to_string(play_ms) + "\nend\n",
                          writes, watch)) {
    std::fprintf(stderr, "player_timing: no lamp log\n");
    return run;
  }
  auto first = std::find_if(writes.begin(), writes.end(), [&](auto& w) { return w.byte == module.Pattern[0]; });
  if (first == writes.end() || writes.end() - first < 2 * kStepsToPlay) {
    std::fprintf(stderr, "player_timing: only %zu lamp writes logged\n", writes.size());
    return run;
  }
  // Due times follow from the module's own times, counted from the second
  // change: the first delay starts only once the first change has been
  // drawn, so the first step is longer by that (a tenth of a millisecond).
  double due = first[1].ms - module.OnTime[0];
  auto w = first;
  for (int i = 0; i < kStepsToPlay; ++i) {
    const int s = i % files::kSteps;
    if (w[0].byte != module.Pattern[s] || w[1].byte != 0) {
      std::fprintf(stderr, "player_timing: step %d wrote %d/%d\n", i, w[0].byte, w[1].byte);
      return run;
    }
    run.errors_ms.push_back(std::fabs(w[0].ms - due));
    due += module.OnTime[s];
    run.errors_ms.push_back(std::fabs(w[1].ms - due));
    due += module.OffTime[s];
    w += 2;
  }
  run.errors_ms.erase(run.errors_ms.begin(), run.errors_ms.begin() + 2);  // they define the time line
  run.ok = true;
  return run;
}

bool Report(const char* title, const Run& run, double goal_ms, bool goal_applies) {
  const double p99 = bench::Percentile(run.errors_ms, 0.99);
  const bool met = !goal_applies || p99 <= goal_ms;
  std::printf("  %s: median %.3f ms, 99th percentile %.3f ms, max %.3f ms; %s priority (goal p99 <= %.1f ms%s): %s\n",
              title, bench::Percentile(run.errors_ms, 0.5), p99, bench::Percentile(run.errors_ms, 1.0),
              run.realtime_seen ? "real-time" : "normal", goal_ms, goal_applies ? "" : " with priority",
              goal_applies ? (met ? "met" : "NOT met") : "not applicable");
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  // On-times 20..31 ms, off-times 15..26 ms: no two steps alike.
  const files::LightModule module = bench::StepModule(20, 15, 1);
  const bench::fs::path dir = bench::MakeShowDir(module);
  if (dir.empty()) return 1;

  double pass_ms = 0;
  for (int s = 0; s < files::kSteps; ++s) pass_ms += module.OnTime[s] + module.OffTime[s];
  const int play_ms = int(pass_ms * kStepsToPlay / files::kSteps) + 1000;
  const Run quiet = PlayOnce(binary, dir, module, play_ms);
  Run loaded;
  {
    bench::Load load;
    loaded = PlayOnce(binary, dir, module, play_ms);
  }
  bench::fs::remove_all(dir);
  if (!quiet.ok || !loaded.ok) return 1;

  std::printf("digital player, %d steps, %zu lamp changes in real time, error against due time:\n", kStepsToPlay,
              quiet.errors_ms.size() + 2);
  bool met = Report("quiet", quiet, kQuietGoalMs, true);
  met = Report("every core busy", loaded, kLoadedGoalMs, loaded.realtime_seen) && met;
  return met ? 0 : 2;
}
