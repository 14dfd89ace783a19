// The digital player's show on DMX while the OLA daemon goes away and comes
// back: the user is told once each way and the lamps follow the show again.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "files/light_module.h"
#include "support/headless_fixture.h"
#include "support/module_file_bytes.h"
#include "support/ola_test_daemon.h"
#include "support/run_binary.h"

namespace {

using Frame = std::vector<uint8_t>;
using test::DmxFor;

// Waits until the universe shows one of the frames.
bool UniverseShows(uint16_t rpc_port, const std::vector<Frame>& frames, int timeout_ms) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  do {
    const std::optional<Frame> now = test::OlaTestClient(rpc_port).Fetch(1);
    if (now && std::find(frames.begin(), frames.end(), *now) != frames.end()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < give_up);
  return false;
}

int CountLines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

TEST(OlaPlay, TheDaemonRestartedDuringAPlayIsReportedAndTheLampsComeBack) {
  test::TempDir show;
  test::CopyAllShipped();
  files::LightModule m = files::NewLightModule();
  m.Name = "Lauf";
  m.Number = 1;
  std::vector<Frame> lit;
  for (int s = 0; s < files::kSteps; ++s) {
    m.Pattern[s] = uint8_t(s % 2 ? 0xF0 : 0x0F);
    m.OnTime[s] = 300;
    m.OffTime[s] = 0;
    lit.push_back(DmxFor(m.Pattern[s]));
  }
  std::vector<uint8_t> file(files::kLightModuleBytes, 0);
  const auto record = files::EncodeLightModule(m);
  file.insert(file.end(), record.begin(), record.end());
  test::WriteFile("0815.MOD", file);
  test::WriteFile("Lampen.SST", file);
  test::WriteFile("Index.Dat", test::CountFile(1));

  const uint16_t rpc_port = test::FreeLoopbackPort();
  auto first = std::make_unique<test::OlaTestDaemon>(rpc_port);
  // Play1 opens the digital player, its forward button plays until the
  // click on its close button ends the show; the show lasts long enough for
  // a slow machine to stop and start a daemon.
  std::ofstream("run.txt") << "wait 1000\nclick 296 59\nwait 500\nclick 180 324\nat 24000\nclick 108 171\n"
                              "wait 300\nend\n";
  test::RunRequest launch;
  launch.args = {"--dir", ".", "--script", "run.txt", "--realtime", "--lamps", "ola:1:" + std::to_string(rpc_port)};
  launch.timeout_s = 60;
  bool played = false, back = false;
  std::unique_ptr<test::OlaTestDaemon> second;  // lives until the program has ended
  test::RunResult r = test::RunBinary(launch, [&](pid_t) {
    played = UniverseShows(rpc_port, lit, 6000);
    first->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    second = std::make_unique<test::OlaTestDaemon>(rpc_port);
    back = UniverseShows(rpc_port, lit, 6000);
  });
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(played);
  EXPECT_TRUE(back);
  const std::string where = "orvalux: ola: olad on localhost port " + std::to_string(rpc_port);
  EXPECT_EQ(CountLines(r.err), 2) << r.err;
  EXPECT_NE(r.err.find(where + " went away"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(where + " is back"), std::string::npos) << r.err;
  EXPECT_LT(r.err.find("went away"), r.err.find("is back")) << r.err;
}

}  // namespace
