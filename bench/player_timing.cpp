// How well the digital player keeps time: the real program plays 100 steps
// headless in real time, and every lamp change in its lamp log is compared
// with the time it was due.
//   build/bench_player_timing [BINARY]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/count_file.h"
#include "files/light_module.h"

namespace fs = std::filesystem;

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

void WriteRecords(const fs::path& path, const std::vector<std::vector<uint8_t>>& records) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  size_t i = size_t(std::ceil(p * double(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  char pattern[] = "/tmp/orvalux-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path dir = pattern;
  for (const auto& e : fs::directory_iterator(fs::path(ORVALUX_BUILD_DIR) / "data"))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.') fs::copy_file(e.path(), dir / e.path().filename());

  const files::LightModule module = BenchModule();
  auto bytes = files::EncodeLightModule(module);
  std::vector<uint8_t> module_bytes(bytes.begin(), bytes.end()), zero(files::kLightModuleBytes, 0);
  WriteRecords(dir / "0815.MOD", {zero, module_bytes});
  WriteRecords(dir / "Lampen.SST", {zero, module_bytes});
  auto count = files::EncodeCount(1);
  WriteRecords(dir / "Index.Dat", {{0, 0}, {count.begin(), count.end()}});

  double pass_ms = 0;
  for (int s = 0; s < files::kSteps; ++s) pass_ms += module.OnTime[s] + module.OffTime[s];
  const int play_ms = int(pass_ms * kStepsToPlay / files::kSteps) + 1000;
  std::ofstream(dir / "script.txt") << "wait 800\nclick 296 59\nwait 500\nclick 180 324\nwait " << play_ms << "\nend\n";

  const fs::path log = dir / "lamps.log";
  pid_t pid = fork();
  if (pid == 0) {
    execl(binary.c_str(), binary.c_str(), "--dir", dir.c_str(), "--script", (dir / "script.txt").c_str(),
          "--realtime", "--lamp-log", log.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "player_timing: the program failed (status %d)\n", status);
    return 1;
  }

  std::vector<std::pair<double, int>> writes;
  std::ifstream in(log);
  double ms = 0;
  int byte = 0;
  while (in >> ms >> byte) writes.push_back({ms, byte});
  auto first = std::find_if(writes.begin(), writes.end(), [&](auto& w) { return w.second == module.Pattern[0]; });
  if (first == writes.end() || writes.end() - first < 2 * kStepsToPlay) {
    std::fprintf(stderr, "player_timing: only %zu lamp writes logged\n", writes.size());
    return 1;
  }

  // Due times follow from the first change and the module's own times.
  std::vector<double> errors;
  double due = first->first;
  auto w = first;
  for (int i = 0; i < kStepsToPlay; ++i) {
    const int s = i % files::kSteps;
    if (w[0].second != module.Pattern[s] || w[1].second != 0) {
      std::fprintf(stderr, "player_timing: step %d wrote %d/%d\n", i, w[0].second, w[1].second);
      return 1;
    }
    errors.push_back(std::fabs(w[0].first - due));
    due += module.OnTime[s];
    errors.push_back(std::fabs(w[1].first - due));
    due += module.OffTime[s];
    w += 2;
  }
  errors.erase(errors.begin());  // the first change defines the time line
  std::printf("digital player, %d steps, %zu lamp changes in real time:\n", kStepsToPlay, errors.size() + 1);
  std::printf("  error against due time: median %.3f ms, 99th percentile %.3f ms, max %.3f ms (goal: p99 <= 1 ms)\n",
              Percentile(errors, 0.5), Percentile(errors, 0.99), Percentile(errors, 1.0));
  fs::remove_all(dir);
  return Percentile(errors, 0.99) <= 1.0 ? 0 : 2;
}
