// How well the digital player keeps time: the real program plays 300 steps
// in real time, and every lamp change is compared with the time it was due;
// headless, in a window at scale 2 on a private display, and in that window
// driving its lamps through a private olad, where a client of the daemon
// notes when each change arrives. Every run once on a quiet machine and
// once with every core kept busy by a load this benchmark starts and ends.
//   build/bench_player_timing [BINARY]      (as root: see bench/README.md)
// Goals: p99 of the interval error at most 0.1 ms quiet; at most 0.5 ms
// under load when the program was granted real-time priority (it says which
// it got).

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "busy_load.h"
#include "support/ola_test_daemon.h"
#include "timing_run.h"
#include "window_run.h"

namespace {

constexpr int kStepsToPlay = 300;
constexpr double kQuietGoalMs = 0.1;
constexpr double kLoadedGoalMs = 0.5;
constexpr int kUniverse = 1;
// The daemon and the client that watches it measure; with every core busy
// they must not be what is late.
constexpr int kInstrumentPriority = 20;

// The errors of one sequence of lamp changes against the module's times.
struct Errors {
  std::vector<double> due_ms;       // against the due time of each change
  std::vector<double> interval_ms;  // of each interval between changes against its length
};

// Due times follow from the module's own times, counted from the second
// change: the first delay starts only once the first change has been
// drawn, so the first step is longer by that (a tenth of a millisecond).
std::optional<Errors> Analyse(const std::vector<bench::LampWrite>& writes, const files::LightModule& module,
                              const char* source) {
  auto first = std::find_if(writes.begin(), writes.end(), [&](auto& w) { return w.byte == module.Pattern[0]; });
  if (first == writes.end() || writes.end() - first < 2 * kStepsToPlay) {
    std::fprintf(stderr, "player_timing: only %zu lamp changes in the %s\n", writes.size(), source);
    return std::nullopt;
  }
  Errors e;
  double due = first[1].ms - module.OnTime[0];
  auto w = first;
  for (int i = 0; i < kStepsToPlay; ++i) {
    const int s = i % files::kSteps;
    if (w[0].byte != module.Pattern[s] || w[1].byte != 0) {
      std::fprintf(stderr, "player_timing: step %d wrote %d/%d in the %s\n", i, w[0].byte, w[1].byte, source);
      return std::nullopt;
    }
    e.due_ms.push_back(std::fabs(w[0].ms - due));
    due += module.OnTime[s];
    e.due_ms.push_back(std::fabs(w[1].ms - due));
    due += module.OffTime[s];
    if (i > 0) e.interval_ms.push_back(std::fabs(w[0].ms - w[-1].ms - module.OffTime[(s + files::kSteps - 1) % files::kSteps]));
    e.interval_ms.push_back(std::fabs(w[1].ms - w[0].ms - module.OnTime[s]));
    w += 2;
  }
  e.due_ms.erase(e.due_ms.begin(), e.due_ms.begin() + 2);  // they define the time line
  e.interval_ms.erase(e.interval_ms.begin());             // it holds the first change's drawing
  return e;
}

enum class Where { kHeadless, kWindow, kWindowOla };

struct Run {
  std::optional<Errors> log, olad;
  bool realtime_seen = false;  // the program's main thread ran at a real-time policy
};

bool RealtimePolicy(pid_t tid) {
  const int policy = sched_getscheduler(tid) & ~SCHED_RESET_ON_FORK;
  return policy == SCHED_RR || policy == SCHED_FIFO;
}

// Raises every thread of the daemon: it is part of the measurement here.
void RaiseDaemon(pid_t pid) {
  sched_param param{};
  param.sched_priority = kInstrumentPriority;
  for (const auto& task : bench::fs::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
    sched_setscheduler(pid_t(std::stoi(task.path().filename().string())), SCHED_FIFO, &param);
}

// The DMX frames that reached the universe as lamp bytes, each at its
// arrival; a repeat of the same frame is no change.
std::vector<bench::LampWrite> ChangesOf(const std::vector<std::vector<uint8_t>>& frames,
                                        const std::vector<uint64_t>& arrival_us) {
  std::vector<bench::LampWrite> changes;
  for (size_t i = 0; i < frames.size(); ++i) {
    int byte = 0;
    for (size_t n = 0; n < 8 && n < frames[i].size(); ++n)
      if (frames[i][n] >= 128) byte |= 1 << n;
    if (!changes.empty() && changes.back().byte == byte) continue;
    changes.push_back({double(arrival_us[i]) / 1000.0, byte});
  }
  return changes;
}

Run PlayOnce(Where where, const std::string& binary, const bench::fs::path& dir, const files::LightModule& module,
             int play_ms) {
  Run run;
  auto watch = [&](pid_t pid) { run.realtime_seen = run.realtime_seen || RealtimePolicy(pid); };
  std::vector<bench::LampWrite> writes;
  if (where == Where::kHeadless) {
    if (!bench::RunRealtime(binary, dir,
                            std::string(bench::kPlayDigitalPlayer) + "wait " + std::to_string(play_ms) + "\nend\n",
                            writes, watch))
      return run;
    run.log = Analyse(writes, module, "lamp log");
    return run;
  }

  bench::WindowRun window;
  window.binary = binary;
  window.dir = dir;
  window.clicks = bench::kPlayDigitalPlayerClicks;
  window.run_ms = play_ms;
  window.watch = watch;
  std::unique_ptr<test::OlaTestDaemon> daemon;
  std::unique_ptr<test::OlaTestClient> client;
  std::thread watcher;
  std::vector<std::vector<uint8_t>> frames;
  std::vector<uint64_t> arrival_us;
  if (where == Where::kWindowOla) {
    daemon = std::make_unique<test::OlaTestDaemon>(test::FreeLoopbackPort(), kUniverse);
    RaiseDaemon(daemon->pid());
    client = std::make_unique<test::OlaTestClient>(daemon->rpc_port());
    window.args = {"--lamps", "ola:" + std::to_string(kUniverse) + ":" + std::to_string(daemon->rpc_port())};
    watcher = std::thread([&] {
      sched_param param{};
      param.sched_priority = kInstrumentPriority;
      sched_setscheduler(0, SCHED_FIFO, &param);
      frames = client->Watch(kUniverse, 10 * 60 * 1000, &arrival_us);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // registered before the first change
  }
  const bool ran = bench::RunInWindow(window, writes);
  if (watcher.joinable()) {
    client->StopWatching();
    watcher.join();
  }
  if (!ran) return run;
  run.log = Analyse(writes, module, "lamp log");
  if (where == Where::kWindowOla) run.olad = Analyse(ChangesOf(frames, arrival_us), module, "universe");
  return run;
}

struct Row {
  std::string title;
  const Run* run;
  bool loaded;
};

// One line per measure; false when a goal that applies is missed.
bool Report(const Row& row) {
  const double goal_ms = row.loaded ? kLoadedGoalMs : kQuietGoalMs;
  const bool applies = !row.loaded || row.run->realtime_seen;
  bool met = true;
  for (auto [measure, errors] : {std::pair{"lamp log", &row.run->log}, std::pair{"through olad", &row.run->olad}}) {
    if (!errors->has_value()) continue;
    const std::vector<double>& interval = (*errors)->interval_ms;
    const std::vector<double>& due = (*errors)->due_ms;
    const double p99 = bench::Percentile(interval, 0.99);
    const bool ok = !applies || p99 <= goal_ms;
    met = met && ok;
    // Through olad the daemon's latency shifts every arrival: no due times.
    char due_text[64] = "due -";
    if (errors == &row.run->log)
      std::snprintf(due_text, sizeof due_text, "due %.3f / %.3f / %.3f", bench::Percentile(due, 0.5),
                    bench::Percentile(due, 0.99), bench::Percentile(due, 1.0));
    std::printf("  %-44s %-12s interval %.3f / %.3f / %.3f   %-26s %-9s %s\n", row.title.c_str(), measure,
                bench::Percentile(interval, 0.5), p99, bench::Percentile(interval, 1.0), due_text,
                row.run->realtime_seen ? "real-time" : "normal",
                applies ? (ok ? "met" : "NOT met") : "(no priority: no goal)");
  }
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
  struct Case {
    const char* title;
    Where where;
  };
  const Case cases[] = {{"headless", Where::kHeadless},
                        {"window, scale 2", Where::kWindow},
                        {"window, scale 2, lamps through olad", Where::kWindowOla}};
  std::vector<Run> quiet, loaded;
  for (const Case& c : cases) quiet.push_back(PlayOnce(c.where, binary, dir, module, play_ms));
  {
    bench::Load load;
    for (const Case& c : cases) loaded.push_back(PlayOnce(c.where, binary, dir, module, play_ms));
  }
  bench::fs::remove_all(dir);

  std::printf("digital player, %d steps in real time; error in ms, median / p99 / max (goal on the p99 of the interval "
              "error: <= %.1f ms quiet, <= %.1f ms with every core busy and real-time priority):\n",
              kStepsToPlay, kQuietGoalMs, kLoadedGoalMs);
  bool met = true, complete = true;
  for (size_t i = 0; i < std::size(cases); ++i)
    for (auto [run, is_loaded] : {std::pair{&quiet[i], false}, std::pair{&loaded[i], true}}) {
      complete = complete && run->log && (cases[i].where != Where::kWindowOla || run->olad);
      met = Report({std::string(cases[i].title) + (is_loaded ? ", every core busy" : ", quiet"), run, is_loaded}) &&
            met;
    }
  if (!complete) return 1;
  return met ? 0 : 2;
}
