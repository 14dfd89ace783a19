// The digital player in the real program: opened from the main menu, its
// offsets set with the sliders, played forward, and stopped by a click on
// its close button, all read back from the lamp log.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/count_file.h"
#include "files/light_module.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr int kOnMs = 100, kOffMs = 50, kOffsetMs = 10;

Bytes Records(const std::vector<files::LightModule>& modules) {
  Bytes file(files::kLightModuleBytes, 0);
  for (const auto& m : modules) {
    const auto b = files::EncodeLightModule(m);
    file.insert(file.end(), b.begin(), b.end());
  }
  return file;
}

struct LampWrite {
  double ms;
  int byte;
};

TEST(DigitalPlayerRun, StepsFollowTheModulesTimesAndAClickStopsAfterItsStep) {
  test::TempDir show;
  test::CopyAllShipped();
  files::LightModule m = files::NewLightModule();
  m.Name = "Lauf";
  m.Number = 1;
  for (int s = 0; s < files::kSteps; ++s) {
    m.Pattern[s] = uint8_t(1u << (s % 8)) | uint8_t(s >= 8 ? 128 : 0);
    m.OnTime[s] = kOnMs;
    m.OffTime[s] = kOffMs;
  }
  test::WriteFile("0815.MOD", Records({m}));
  test::WriteFile("Lampen.SST", Records({m}));
  Bytes count(2, 0);
  const auto c = files::EncodeCount(1);
  count.insert(count.end(), c.begin(), c.end());
  test::WriteFile("Index.Dat", count);

  // Play1, AN and AUS each one page step (10 ms) up, forward, and at 3450 ms
  // the player's close button.
  const double click_ms = 3450;
  std::ofstream("run.txt") << "wait 1500\nclick 296 59\nwait 500\nclick 250 234\nwait 200\nclick 250 276\n"
                              "wait 200\nclick 180 324\nat 3450\nclick 108 171\nwait 1000\nshot after.png\nend\n";
  test::RunRequest launch;
  launch.args = {"--dir", ".", "--script", "run.txt", "--lamp-log", "lamps.log"};
  test::RunResult r = test::RunBinary(launch);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  std::vector<LampWrite> writes;
  std::ifstream log("lamps.log");
  LampWrite w;
  while (log >> w.ms >> w.byte) writes.push_back(w);
  ASSERT_GE(writes.size(), 4u);
  ASSERT_EQ(writes.size() % 2, 0u);

  const size_t steps = writes.size() / 2;
  for (size_t i = 0; i < steps; ++i) {
    const LampWrite& on = writes[2 * i];
    const LampWrite& off = writes[2 * i + 1];
    EXPECT_EQ(on.byte, m.Pattern[i % files::kSteps]) << "step " << i;
    EXPECT_EQ(off.byte, 0) << "step " << i;
    EXPECT_NEAR(off.ms - on.ms, kOnMs + kOffsetMs, 0.05) << "lit time of step " << i;
    if (i + 1 < steps) {
      EXPECT_NEAR(writes[2 * i + 2].ms - off.ms, kOffMs + kOffsetMs, 0.05) << "dark time of step " << i;
    }
  }
  // The step in which the click came was played to its end; none after it.
  const double last_start = writes[writes.size() - 2].ms;
  const double last_end = writes.back().ms + kOffMs + kOffsetMs;
  EXPECT_LE(last_start, click_ms);
  EXPECT_GT(last_end, click_ms);

  // The click then reached the close button: the main menu is back.
  platform::RgbImage after;
  std::string error;
  ASSERT_TRUE(platform::ReadPng("after.png", after, error)) << error;
  const size_t at = (260 * size_t(after.width) + 250) * 3;
  EXPECT_EQ(after.rgb[at], 255);  // the white client area where the player stood
}

}  // namespace
