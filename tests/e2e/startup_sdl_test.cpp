// The windowed front end starts and ends cleanly. SDL's offscreen video
// driver stands in for a display, so no X server is needed.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace {

TEST(StartupSdl, QuittingTheWindowEndsWithExitZero) {
  test::TempDir dir;
  test::CopyAllShipped(dir.path());
  test::RunRequest launch;
  launch.args = {"--dir", ".", "--scale", "1"};
  launch.env = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
  launch.cwd = dir.path().string();
  launch.timeout_s = 60;
  bool caught = false;
  test::RunResult r = test::RunBinary(launch, [&](pid_t pid) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(caught = test::CatchesSigterm(pid)) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let it reach its idle loop
    ::kill(pid, SIGTERM);
  });
  ASSERT_TRUE(caught) << r.err;
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

// Without any display the program must not hang or try every video system
// it knows: one line that says what is missing and what runs instead.
TEST(StartupSdl, NoDisplayEndsAtOnceWithOneLineAndExitOne) {
  test::TempDir dir;
  test::CopyAllShipped(dir.path());
  test::RunRequest launch;
  launch.env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", ""}, {"SDL_VIDEODRIVER", ""}};
  launch.cwd = dir.path().string();
  launch.timeout_s = 10;
  test::RunResult r = test::RunBinary(launch);
  EXPECT_FALSE(r.timed_out);
  EXPECT_LT(r.wall_s, 2.0);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("DISPLAY"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--video headless"), std::string::npos) << r.err;
}

TEST(StartupSdl, NoVideoIsOneLineAndExitOne) {
  test::TempDir dir;
  test::RunRequest launch;
  launch.env = {{"SDL_VIDEODRIVER", "no-such-driver"}};
  launch.cwd = dir.path().string();
  test::RunResult r = test::RunBinary(launch);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err.rfind("orvalux: sdl: ", 0), 0u) << r.err;
}

}  // namespace
