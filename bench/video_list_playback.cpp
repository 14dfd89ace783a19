// How fast a video list plays in virtual time: the real program, headless,
// plays a working list of ten one-minute entries once through from the main
// menu; the wall time it takes is compared with the virtual time played, and
// the lamp log must show each entry starting on its minute.
//   build/bench_video_list_playback [BINARY]

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/count_file.h"
#include "files/video_entry.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 10;
constexpr int32_t kEntryPlayCs = 6000;  // one minute
constexpr double kGoalVirtualPerWall = 200;

void Append(std::vector<uint8_t>& file, std::span<const uint8_t> record) {
  file.insert(file.end(), record.begin(), record.end());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  char pattern[] = "/tmp/orvalux-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path dir = pattern;
  for (const auto& e : fs::directory_iterator(fs::path(ORVALUX_BUILD_DIR) / "data"))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.') fs::copy_file(e.path(), dir / e.path().filename());

  // Entry k lights patterns 20k .. 20k + 11 in half-second beats.
  std::vector<uint8_t> vid(files::kVideoEntryBytes, 0), idx(files::kCountRecordBytes, 0);
  for (int k = 1; k <= kEntries; ++k) {
    files::VideoEntry e;
    e.Name = "Song" + std::to_string(k);
    e.Number = int16_t(k);
    e.AnZeit = 25;
    e.TaktPause = 50;
    e.PlayTime = kEntryPlayCs;
    for (int s = 0; s < files::kSteps; ++s) e.Pattern[size_t(s)] = uint8_t(20 * k + s);
    Append(vid, files::EncodeVideoEntry(e));
  }
  Append(idx, files::EncodeCount(kEntries));
  std::ofstream(dir / "NoName.Vid", std::ios::binary).write(reinterpret_cast<const char*>(vid.data()), long(vid.size()));
  std::ofstream(dir / "NoName.Idx", std::ios::binary).write(reinterpret_cast<const char*>(idx.data()), long(idx.size()));

  // "Musik/Video", its second row twice; a click a second after the tenth
  // minute stops it in the first beat of the first entry's second round.
  const double play_s = kEntries * kEntryPlayCs / 100.0;
  std::ofstream(dir / "script.txt") << "wait 1500\nclick 80 39\nwait 500\nclick 90 85\nwait 500\nclick 90 85\n"
                                    << "wait " << int(play_s * 1000) + 100 << "\nclick 320 300\nwait 500\nend\n";

  const fs::path log = dir / "lamps.log";
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execl(binary.c_str(), binary.c_str(), "--dir", dir.c_str(), "--script", (dir / "script.txt").c_str(),
          "--lamp-log", log.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the program failed (status %d)\n", status);
    return 1;
  }

  // Where each entry's first step lit, from the first lamp change on.
  std::ifstream in(log);
  double ms = 0, first_ms = -1, worst_ms = 0;
  int byte = 0, entry = 0, starts = 0;
  while (in >> ms >> byte) {
    if (first_ms < 0) first_ms = ms;
    if (byte == 0 || byte / 20 == entry) continue;
    entry = byte / 20;
    const double due_ms = double(starts % kEntries) * kEntryPlayCs * 10 + (starts >= kEntries ? play_s * 1000 : 0);
    worst_ms = std::max(worst_ms, std::fabs(ms - first_ms - due_ms));
    ++starts;
  }
  fs::remove_all(dir);
  const double virtual_per_wall = play_s / wall_s;
  std::printf("%d entries of %d s played in %.3f s of wall time: %.0f virtual seconds per wall second "
              "(goal %.0f); entry starts at most %.2f ms from their minute\n",
              kEntries, kEntryPlayCs / 100, wall_s, virtual_per_wall, kGoalVirtualPerWall, worst_ms);
  if (starts != kEntries + 1 || worst_ms > 10) {
    std::fprintf(stderr, "the lamp log shows %d entry starts, not %d on their minutes\n", starts, kEntries + 1);
    return 1;
  }
  return virtual_per_wall >= kGoalVirtualPerWall ? 0 : 1;
}
