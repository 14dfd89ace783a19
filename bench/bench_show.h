#pragma once
// A show directory for the benchmarks: the shipped data files and one
// module of twelve steps, made the current one, so that the digital player
// opened from the main menu plays it at once.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/count_file.h"
#include "files/light_module.h"

namespace bench {

// Main-menu icon that opens the digital player, and its forward button.
inline constexpr int kPlayerIconX = 296, kPlayerIconY = 59;
inline constexpr int kForwardX = 180, kForwardY = 324;

// Step s (0-based) is on for on_ms + s * step_growth_ms and off for
// off_ms + s * step_growth_ms; the pattern is never 0, so every step shows.
inline files::LightModule BenchModule(int on_ms, int off_ms, int step_growth_ms) {
  files::LightModule m = files::NewLightModule();
  m.Name = "Bench";
  m.Number = 1;
  for (int s = 0; s < files::kSteps; ++s) {
    m.Pattern[s] = uint8_t(s + 1);
    m.OnTime[s] = uint16_t(on_ms + s * step_growth_ms);
    m.OffTime[s] = uint16_t(off_ms + s * step_growth_ms);
  }
  return m;
}

inline void WriteRecords(const std::filesystem::path& path, const std::vector<std::vector<uint8_t>>& records) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
}

// Fills dir (which must exist) with the shipped data and the module.
inline void MakeBenchShow(const std::filesystem::path& dir, const files::LightModule& module) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(fs::path(ORVALUX_BUILD_DIR) / "data"))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.')
      fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
  auto bytes = files::EncodeLightModule(module);
  std::vector<uint8_t> module_bytes(bytes.begin(), bytes.end()), zero(files::kLightModuleBytes, 0);
  WriteRecords(dir / "0815.MOD", {zero, module_bytes});
  WriteRecords(dir / "Lampen.SST", {zero, module_bytes});
  auto count = files::EncodeCount(1);
  WriteRecords(dir / "Index.Dat", {{0, 0}, {count.begin(), count.end()}});
}

}  // namespace bench
