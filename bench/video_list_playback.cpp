// How fast a video list plays in virtual time: the real program, headless,
// plays a working list of ten one-minute entries once through from the main
// menu; the wall time it takes is compared with the virtual time played, and
// the lamp log must show each entry starting on its minute.
//   build/bench_video_list_playback [BINARY]

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/timing_run.h"
#include "files/video_entry.h"

namespace {

constexpr int kEntries = 10;
constexpr int32_t kEntryPlayCs = 6000;  // one minute
constexpr double kGoalVirtualPerWall = 200;

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : ORVALUX_BINARY;
  const bench::fs::path dir = bench::MakeShowDir(files::NewLightModule());
  if (dir.empty()) return 1;

  // Entry k lights patterns 20k .. 20k + 11 in half-second beats.
  std::vector<std::vector<uint8_t>> entries{std::vector<uint8_t>(files::kVideoEntryBytes, 0)};
  for (int k = 1; k <= kEntries; ++k) {
    files::VideoEntry e;
    e.Name = "Song" + std::to_string(k);
    e.Number = int16_t(k);
    e.AnZeit = 25;
    e.TaktPause = 50;
    e.PlayTime = kEntryPlayCs;
    for (int s = 0; s < files::kSteps; ++s) e.Pattern[size_t(s)] = uint8_t(20 * k + s);
    const files::VideoEntryBytes b = files::EncodeVideoEntry(e);
    entries.emplace_back(b.begin(), b.end());
  }
  const files::CountBytes count = files::EncodeCount(kEntries);
  bench::WriteRecords(dir / "NoName.Vid", entries);
  bench::WriteRecords(dir / "NoName.Idx", {{0, 0}, {count.begin(), count.end()}});

  // "Musik/Video", its second row twice; a click a second after the tenth
  // minute stops it in the first beat of the first entry's second round.
  const double play_s = kEntries * kEntryPlayCs / 100.0;
  const std::string script = "wait 1500\nclick 80 39\nwait 500\nclick 90 85\nwait 500\nclick 90 85\nwait " +
                             std::to_string(int(play_s * 1000) + 100) + "\nclick 320 300\nwait 500\nend\n";
  std::vector<bench::LampWrite> writes;
  const auto start = std::chrono::steady_clock::now();
  const bool ran = bench::RunHeadless(binary, dir, script, false, writes);
  const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bench::fs::remove_all(dir);
  if (!ran || writes.empty()) return 1;

  // Where each entry's first step lit, from the first lamp change on.
  double worst_ms = 0;
  int entry = 0, starts = 0;
  for (const bench::LampWrite& w : writes) {
    if (w.byte == 0 || w.byte / 20 == entry) continue;
    entry = w.byte / 20;
    const double due_ms = double(starts % kEntries) * kEntryPlayCs * 10 + (starts >= kEntries ? play_s * 1000 : 0);
    worst_ms = std::max(worst_ms, std::fabs(w.ms - writes.front().ms - due_ms));
    ++starts;
  }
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
