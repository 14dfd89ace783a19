// CPU used while the analyser sweeps: the real program, headless in real
// time, opens the video recorder's analyser and sweeps over a steady tone
// from an audio file; the program's user and system time over eight seconds
// of sweeping is read from /proc.
//   build/bench_analyser_cpu [BINARY]

#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/timing_run.h"
#include "files/light_module.h"

namespace {

constexpr int kRateHz = 44100;
constexpr double kGoalPercent = 25;
constexpr double kSweepFromS = 4, kMeasureS = 8;

bool WriteTone(const bench::fs::path& path, double seconds) {
  std::vector<float> samples(size_t(kRateHz * seconds));
  for (size_t n = 0; n < samples.size(); ++n) samples[n] = 0.8f * float(std::sin(2 * M_PI * 50 * double(n) / kRateHz));
  SF_INFO info{};
  info.samplerate = kRateHz;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
  sf_close(file);
  return true;
}

// utime + stime of the process, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  const bench::fs::path dir = bench::MakeShowDir(files::NewLightModule());
  if (dir.empty() || !WriteTone(dir / "tone.wav", 20)) return 1;
  // The recorder, its key 4, START at 2.5 s; a key ends the sweep at 14 s.
  std::ofstream(dir / "script.txt") << "wait 300\nclick 470 59\nwait 1000\nclick 545 159\nat 2450\nclick 135 375\n"
                                       "at 14000\nkey 'x'\nwait 300\nend\n";
  std::vector<std::string> args{binary, "--no-config", "--dir", dir.string(), "--script", (dir / "script.txt").string(),
                                "--realtime", "--level", "wav:" + (dir / "tone.wav").string()};
  std::vector<char*> argv_list;
  for (std::string& a : args) argv_list.push_back(a.data());
  argv_list.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execv(binary.c_str(), argv_list.data());
    _exit(127);
  }
  std::this_thread::sleep_until(start + std::chrono::duration<double>(kSweepFromS));
  const long before = CpuTicks(pid);
  const auto from = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureS));
  const long after = CpuTicks(pid);
  const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  int status = 0;
  waitpid(pid, &status, 0);
  bench::fs::remove_all(dir);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "analyser_cpu: the program failed (status %d)\n", status);
    return 1;
  }
  const double percent = 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / wall_s;
  std::printf("analyser sweeping a 50 Hz tone, f(X) 0, real time: %.1f %% of one core over %.1f s (goal <= %.0f %%)\n",
              percent, wall_s, kGoalPercent);
  return percent <= kGoalPercent ? 0 : 2;
}
