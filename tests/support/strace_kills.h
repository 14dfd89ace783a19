#pragma once
// Crash tests by system call. A writer of the program is driven by a script
// of the real program; one uninjected run under strace counts the calls it
// makes of every system call that opens, writes, syncs, renames, removes,
// truncates or copies a file. Then, for every one of those calls that comes
// after the writer's mark, a run of its own dies at that call (SIGKILL before
// the call happens) or sees it fail with EIO or ENOSPC. The program is
// started again on what each run left: it must start, no temporary file may
// be left, and every file must be as it was before the writer or as the
// writer leaves it. A run that sees a failure must end with the run-time
// error report (or, for the start, the one line of a start that cannot be
// had) or show a message box; ending well is only right when the writer's
// files came out new.
//
// The runs go side by side; ORVALUX_CRASH_JOBS sets how many (default 4).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/png_file.h"
#include "support/headless_fixture.h"
#include "support/run_binary.h"
#include "support/shots.h"

extern char** environ;

namespace test::crash {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
// The regular files of a show directory by name; a file that is not there
// has no entry.
using Snapshot = std::map<std::string, Bytes>;

// The line of a script after which its writer runs: a shot that goes
// nowhere, found in the trace by its open. A writer of the start has none;
// its run begins where the program enters the show directory.
inline constexpr char kMark[] = "shot /dev/null\n";

// The system calls whose every call a writer's run is tried at.
inline const std::vector<std::string> kCalls{"openat",    "write",    "pwrite64",  "fsync",  "rename",    "renameat",
                                             "renameat2", "unlink",   "unlinkat",  "ftruncate", "sendfile"};

struct Writer {
  std::string name;
  // Lays out the show directory (which does not exist yet) before a run.
  std::function<void(const fs::path& show)> prepare;
  // The run, without "end": the mark, then the writer's part. A shot of the
  // end and "end" follow.
  std::string script;
  // Whether a file may also be left as it is now, between the writer's
  // steps (one screen's hand-over to the next), neither before nor after.
  std::function<bool(const std::string& name, const Bytes& now, const Snapshot& before, const Snapshot& after)> between;
  // Whether the files fit together (a count within its records, ...):
  // empty, or what is wrong.
  std::function<std::string(const fs::path& show)> consistent;
};

enum class Fault { kKill, kIoError, kDiskFull };
inline const char* FaultName(Fault f) { return f == Fault::kKill ? "KILL" : f == Fault::kIoError ? "EIO" : "ENOSPC"; }

struct Tally {
  int points = 0, failures = 0;
  int old_seen = 0, new_seen = 0;  // restarts that found the files before or after the writer
  std::vector<std::string> failed;  // the first few, with what went wrong
};

// ---- Running ---------------------------------------------------------------

inline std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The environment of every run: no settings of the user's, and under the
// sanitizers no leak check (other tests check leaks; here the exit path
// would only add calls).
inline std::vector<std::string> RunEnvironment(const fs::path& root) {
  std::vector<std::string> env;
  std::string asan = "ASAN_OPTIONS=detect_leaks=0";
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0) continue;
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      asan = entry + ":detect_leaks=0";
      continue;
    }
    env.push_back(entry);
  }
  env.push_back(asan);
  env.push_back("HOME=" + root.string());
  env.push_back("XDG_CONFIG_HOME=" + (root / ".config").string());
  return env;
}

// A command started in root, its output going to files there.
struct Started {
  pid_t pid = -1;
  std::string out, err;
  std::chrono::steady_clock::time_point start;
  std::string failure;  // why it could not be started
};

// posix_spawn: the tests start many at once from several threads, and
// nothing runs between fork and exec.
inline Started Start(const std::vector<std::string>& command, const fs::path& root, const std::string& tag = "") {
  std::vector<std::string> args = command, env = RunEnvironment(root);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  Started started;
  started.out = (root / ("out" + tag + ".txt")).string();
  started.err = (root / ("err" + tag + ".txt")).string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, started.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, started.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
  started.start = std::chrono::steady_clock::now();
  const int spawned = posix_spawnp(&started.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    started.pid = -1;
    started.failure = "cannot start " + command.front() + ": " + std::strerror(spawned);
  }
  return started;
}

inline RunResult Finish(const Started& started, double timeout_s = 120) {
  RunResult result;
  if (started.pid < 0) {
    result.err = started.failure;
    return result;
  }
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(started.pid, &status, WNOHANG);
    if (done == started.pid) break;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started.start).count();
    if (elapsed > timeout_s && !result.timed_out) {
      result.timed_out = true;
      kill(started.pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started.start).count();
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = Slurp(started.out);
  result.err = Slurp(started.err);
  return result;
}

// A run of a writer takes a second or two; one that takes a minute hangs.
inline RunResult Spawn(const std::vector<std::string>& command, const fs::path& root) {
  return Finish(Start(command, root), 60);
}

inline std::vector<std::string> Program(const std::string& script_name) {
  return {ORVALUX_BINARY, "--dir", "show", "--script", script_name};
}

inline std::vector<std::string> Traced(const std::vector<std::string>& strace_options,
                                       const std::vector<std::string>& program) {
  std::vector<std::string> command{"strace", "-f", "-qq"};
  command.insert(command.end(), strace_options.begin(), strace_options.end());
  command.push_back("--");
  command.insert(command.end(), program.begin(), program.end());
  return command;
}

// A directory of its own for one run, removed with it.
class JobRoot {
 public:
  JobRoot() {
    std::string pattern = (fs::temp_directory_path() / "orvalux-crash-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~JobRoot() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  JobRoot(const JobRoot&) = delete;
  JobRoot& operator=(const JobRoot&) = delete;
  const fs::path& path() const { return path_; }
  fs::path show() const { return path_ / "show"; }
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }

 private:
  fs::path path_;
};

inline Snapshot Snap(const fs::path& show) {
  Snapshot files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(show, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(".~", 0) == 0 || !e.is_regular_file()) continue;
    files[name] = ReadFile(e.path());
  }
  return files;
}

inline std::vector<std::string> Temporaries(const fs::path& show) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(show, ec))
    if (e.path().filename().string().rfind(".~", 0) == 0) names.push_back(e.path().filename().string());
  return names;
}

inline const std::string kRestart = "wait 1500\nend\n";
// A message box is on the screen as shown once its beep is over.
inline std::string EndOf(const fs::path& root) {
  return "wait 2000\nshot " + (root / "end.png").string() + "\nend\n";
}

// ---- The calls of a run -------------------------------------------------------

// Counts the calls of the program's own thread in an strace -f -y -o trace
// and gives, per system call, the numbers (from 1, as strace counts for
// "when") of those after the mark. The mark is an open; the writer's run
// begins when the mark's file is closed (a shot's own writes are not the
// writer's). Writes to pipes and sockets are the sanitizers' own.
inline std::map<std::string, std::vector<int>> KillPoints(const std::string& trace, const std::regex& mark) {
  std::map<std::string, std::vector<int>> points;
  std::map<std::string, int> seen;
  std::istringstream in(trace);
  std::string line, main_pid, mark_fd;
  bool marked = false;
  const std::regex call(R"(^(\d+)\s+([a-z0-9_]+)\((\d*)(<[^>]*>)?(.*)\)\s+=\s+(-?\d+))");
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, call)) continue;
    if (main_pid.empty()) main_pid = m[1];
    if (m[1] != main_pid) continue;
    const std::string name = m[2], fd = m[3], what = m[4];
    if (std::find(kCalls.begin(), kCalls.end(), name) != kCalls.end()) {
      const int n = ++seen[name];
      const bool channel = what.rfind("<pipe:", 0) == 0 || what.rfind("<socket:", 0) == 0 ||
                           what.rfind("<anon_inode:", 0) == 0;
      if (marked && !channel) points[name].push_back(n);
    }
    if (marked) continue;
    if (mark_fd.empty() && std::regex_search(line, mark)) {
      mark_fd = name == "openat" ? std::string(m[6]) : "";
      marked = mark_fd.empty();
    } else if (!mark_fd.empty() && name == "close" && fd == mark_fd) {
      marked = true;
    }
  }
  if (!marked) points.clear();
  return points;
}

// ---- Judging ----------------------------------------------------------------

// Whether a shot shows a message box's text panel (of any text).
inline bool ShowsMessageBox(const fs::path& shot_path) {
  platform::RgbImage shot;
  std::string error;
  if (!platform::ReadPng(shot_path.string(), shot, error)) return false;
  for (int y = 170; y <= 270; ++y)
    for (int x = 150; x <= 490; ++x) platform::Screen().SetPixel(x, y, 0);
  ui::DrawFrame(216, 175, 485, 225, 0, 13, 15, 1, 2);
  const platform::RgbImage expected = platform::CaptureScreen();
  if (shot.width != expected.width || shot.height != expected.height) return false;
  auto same = [&](int x, int y) {
    const size_t i = (size_t(y) * size_t(shot.width) + size_t(x)) * 3;
    return std::equal(shot.rgb.begin() + long(i), shot.rgb.begin() + long(i + 3), expected.rgb.begin() + long(i));
  };
  for (int x = 216; x <= 485; ++x)
    if (!same(x, 175) || !same(x, 176) || !same(x, 224) || !same(x, 225)) return false;
  for (int y = 175; y <= 225; ++y)
    if (!same(216, y) || !same(217, y) || !same(484, y) || !same(485, y)) return false;
  return true;
}

// What is wrong with the files a restart left: empty when nothing.
inline std::string JudgeFiles(const Writer& w, const fs::path& show, const Snapshot& before, const Snapshot& after,
                              bool& was_old, bool& was_new) {
  const Snapshot now = Snap(show);
  std::vector<std::string> names;
  for (const Snapshot* s : {&before, &after, &now})
    for (const auto& [name, bytes] : *s) names.push_back(name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  was_old = was_new = true;
  for (const std::string& name : names) {
    auto at = [&name](const Snapshot& s) -> std::optional<Bytes> {
      auto it = s.find(name);
      return it == s.end() ? std::nullopt : std::optional<Bytes>(it->second);
    };
    const std::optional<Bytes> is = at(now), old_bytes = at(before), new_bytes = at(after);
    const bool old = is == old_bytes, fresh = is == new_bytes;
    was_old = was_old && old;
    was_new = was_new && fresh;
    if (old || fresh) continue;
    if (w.between && is && w.between(name, *is, before, after)) continue;
    return name + (is ? " torn (" + std::to_string(is->size()) + " bytes)" : " lost");
  }
  if (const std::vector<std::string> left = Temporaries(show); !left.empty()) return "temporary " + left.front() + " left";
  if (w.consistent) return w.consistent(show);
  return {};
}

// The run-time error report, or the one line of a start that cannot be had
// (exit code 1, or 2 for a script that cannot be read).
inline bool ReportsFailure(const RunResult& r) {
  if (r.exit_code > 0 && r.err.find("Runtime error " + std::to_string(r.exit_code)) != std::string::npos) return true;
  return (r.exit_code == 1 || r.exit_code == 2) && r.err.rfind("orvalux: ", 0) == 0;
}

// ---- The whole of it --------------------------------------------------------

inline int CrashJobs() {
  if (const char* jobs = std::getenv("ORVALUX_CRASH_JOBS")) return std::max(1, std::atoi(jobs));
  return 4;
}

// Runs job(0) .. job(n - 1) on CrashJobs() threads.
template <class Job>
void SideBySide(size_t n, Job job) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int k = 0; k < CrashJobs(); ++k)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < n;) job(i);
    });
  for (std::thread& t : workers) t.join();
}

inline std::vector<std::string> StraceInject(const std::string& call, Fault fault, int n) {
  const std::string what = fault == Fault::kKill ? "signal=KILL" : fault == Fault::kIoError ? "error=EIO" : "error=ENOSPC";
  return {"-o", "/dev/null", "-e", "trace=" + call, "-e", "inject=" + call + ":" + what + ":when=" + std::to_string(n)};
}

// Tries the writer at every call of its run under each fault and tells how
// it went, one line per fault on standard output (the crash-test table).
inline std::map<Fault, Tally> TryEveryCall(const Writer& w, const std::vector<Fault>& faults = {Fault::kKill,
                                                                                               Fault::kIoError,
                                                                                               Fault::kDiskFull}) {
  std::map<Fault, Tally> tallies;
  const bool marked = w.script.find(kMark) != std::string::npos;
  const std::string prefix = marked ? w.script.substr(0, w.script.find(kMark) + std::string(kMark).size()) : "";

  // Before: the prepared files as the start before the writer leaves them.
  Snapshot before, after;
  {
    JobRoot root;
    w.prepare(root.show());
    if (marked) {
      root.Put("run.txt", prefix + "end\n");
      const RunResult r = Spawn(Program("run.txt"), root.path());
      EXPECT_EQ(r.exit_code, 0) << w.name << " before the writer: " << r.err;
    }
    root.Put("restart.txt", kRestart);
    const RunResult r = Spawn(Program("restart.txt"), root.path());
    EXPECT_EQ(r.exit_code, 0) << w.name << " start before the writer: " << r.err;
    before = Snap(root.show());
  }
  // After, and the calls of the writer's run.
  std::map<std::string, std::vector<int>> calls;
  {
    JobRoot root;
    w.prepare(root.show());
    root.Put("run.txt", w.script + EndOf(root.path()));
    std::string trace_set = "trace=chdir,close";
    for (const std::string& c : kCalls) trace_set += "," + c;
    const RunResult r =
        Spawn(Traced({"-y", "-o", (root.path() / "trace.txt").string(), "-e", trace_set}, Program("run.txt")), root.path());
    EXPECT_EQ(r.exit_code, 0) << w.name << " uninjected: " << r.err;
    const std::regex mark = marked ? std::regex(R"(openat\(AT_FDCWD[^,]*, "/dev/null", O_WRONLY\|O_CREAT\|O_TRUNC)")
                                   : std::regex(R"(^\d+\s+chdir\()");
    calls = KillPoints(Slurp(root.path() / "trace.txt"), mark);
    EXPECT_FALSE(calls.empty()) << w.name << ": the trace shows no mark (is strace usable here?)";
    root.Put("restart.txt", kRestart);
    const RunResult again = Spawn(Program("restart.txt"), root.path());
    EXPECT_EQ(again.exit_code, 0) << w.name << " start after the writer: " << again.err;
    after = Snap(root.show());
  }
  if (marked) {
    EXPECT_NE(before, after) << w.name << ": the writer changed nothing";
  }

  struct Job {
    Fault fault;
    std::string call;
    int n;
  };
  std::vector<Job> jobs;
  for (Fault f : faults)
    for (const auto& [call, points] : calls)
      for (int n : points) jobs.push_back({f, call, n});

  std::mutex mutex;
  SideBySide(jobs.size(), [&](size_t i) {
    const Job& job = jobs[i];
    JobRoot root;
    w.prepare(root.show());
    root.Put("run.txt", w.script + EndOf(root.path()));
    root.Put("restart.txt", kRestart);
    const RunResult r = Spawn(Traced(StraceInject(job.call, job.fault, job.n), Program("run.txt")), root.path());
    std::string wrong;
    bool ended_well = false;
    if (r.timed_out) {
      wrong = "hung";
    } else if (job.fault == Fault::kKill) {
      if (r.signal != SIGKILL) wrong = "not killed (exit " + std::to_string(r.exit_code) + ")";
    } else if (r.exit_code == 0 || r.err.rfind("shot " + (root.path() / "end.png").string(), 0) == 0) {
      ended_well = r.exit_code == 0;  // a failed shot of the end is the test's, not the writer's
    } else if (!ReportsFailure(r)) {
      wrong = "ended with exit " + std::to_string(r.exit_code) + " signal " + std::to_string(r.signal) + ": " +
              r.err.substr(0, 200);
    }
    bool box = false;
    if (ended_well) {
      std::lock_guard<std::mutex> lock(mutex);  // the check draws on the one screen
      box = ShowsMessageBox(root.path() / "end.png");
    }
    bool was_old = false, was_new = false;
    if (wrong.empty()) {
      const RunResult again = Spawn(Program("restart.txt"), root.path());
      if (again.exit_code != 0) {
        wrong = "no start: " + again.err.substr(0, 200);
      } else {
        wrong = JudgeFiles(w, root.show(), before, after, was_old, was_new);
        if (wrong.empty() && ended_well && !was_new && !box) wrong = "failed without a word";
      }
    }
    std::lock_guard<std::mutex> lock(mutex);
    Tally& t = tallies[job.fault];
    ++t.points;
    t.old_seen += was_old;
    t.new_seen += was_new;
    if (wrong.empty()) return;
    ++t.failures;
    if (t.failed.size() < 8) t.failed.push_back(job.call + " #" + std::to_string(job.n) + ": " + wrong);
  });

  for (Fault f : faults) {
    const Tally& t = tallies[f];
    std::cout << "crash table | " << w.name << " | " << FaultName(f) << " | " << t.points << " kill points | "
              << t.failures << " failures\n";
    for (const std::string& failure : t.failed) std::cout << "    " << failure << "\n";
  }
  return tallies;
}

}  // namespace test::crash
