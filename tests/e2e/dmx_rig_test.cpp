// The lamps on a DMX rig through a patch: lamp lines switched by hand reach
// two universes of a private olad at their own on and off levels, a patch
// file the program cannot use stops the start, and the window's title tells
// a lost daemon and its return.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/show_run.h"
#include "support/ola_test_daemon.h"
#include "support/private_display.h"

namespace {

using Frame = std::vector<uint8_t>;

struct Row {
  int line;
  unsigned universe;
  int channel;
  int on, off;
};

// The rig: a dimmer at 17 and 18 of the --lamps universe, a par on
// universe 2 with a glow when off, and lamp line 3 on both.
const std::vector<Row> kRig = {
    {1, 1, 17, 255, 5}, {1, 2, 1, 200, 10}, {2, 1, 18, 128, 0}, {2, 2, 2, 255, 30}, {3, 2, 512, 90, 0}, {3, 1, 1, 7, 3},
};

std::string PatchText(const std::vector<Row>& rows) {
  std::string text = "# line  [universe:]channel  on  [off]\n";
  for (const Row& r : rows)
    text += std::to_string(r.line) + "  " + (r.universe == 1 ? "" : std::to_string(r.universe) + ":") +
            std::to_string(r.channel) + "  " + std::to_string(r.on) + (r.off ? "  " + std::to_string(r.off) : "") +
            "   # a row\n";
  return text;
}

// What a universe must hold while the lamp byte is byte.
Frame Expected(unsigned universe, int byte) {
  Frame frame(512, 0);
  for (const Row& r : kRig)
    if (r.universe == universe) frame[size_t(r.channel - 1)] = uint8_t((byte >> (r.line - 1)) & 1 ? r.on : r.off);
  return frame;
}

// The switcher's switch of lamp line n (1..7): switches 1 to 6 drive lines
// 2 to 7, switch 7 line 1; each button is 30 x 24 at (110 + 40 (k - 1), 210).
std::string SwitchLine(int n) {
  const int k = n == 1 ? 7 : n - 1;
  return "click " + std::to_string(125 + 40 * (k - 1)) + " 222\nwait 300\n";
}
const std::string kCloseSwitcher = "click 108 191\nwait 500\n";

class DmxRig : public test::e2e::ShowRun {};

TEST_F(DmxRig, EachUniverseHoldsExactlyThePatchedLevelsFromTheStartToTheEnd) {
  test::OlaTestDaemon daemon;  // universe 1 on the dummy port
  // Listening from before the start, as the rig does: every frame counts.
  test::OlaUniverseWatch watch(daemon.rpc_port(), {1, 2});
  std::ofstream(Path("rig.patch")) << PatchText(kRig);
  const test::RunResult r =
      RunScript("wait 1500\n" + test::e2e::kSwitcher + SwitchLine(1) + SwitchLine(2) + SwitchLine(3) + SwitchLine(1) +
                    SwitchLine(3) + SwitchLine(2) + SwitchLine(3) + kCloseSwitcher + "end\n",
                {}, {"--realtime", "--lamps", "ola:1:" + std::to_string(daemon.rpc_port()), "--patch", "rig.patch"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;

  // The byte at start, then every write in order.
  std::vector<int> bytes{0};
  for (const test::e2e::LampWrite& w : LampLog()) bytes.push_back(w.byte);
  ASSERT_EQ(bytes, (std::vector<int>{0, 0, 1, 3, 7, 6, 2, 0, 4}));

  const auto frames = watch.Frames();
  for (unsigned universe : {1u, 2u}) {
    std::vector<Frame> seen;
    for (const auto& f : frames)
      if (f.universe == universe) seen.push_back(f.levels);
    ASSERT_FALSE(seen.empty()) << "universe " << universe;
    EXPECT_EQ(seen.front(), Expected(universe, 0)) << "the off levels first, universe " << universe;
    // Every frame is the one of a byte written, in the order written (the
    // repeat sends the same frame again, a change that leaves a universe
    // alone sends it nothing).
    size_t at = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
      while (at < bytes.size() && seen[i] != Expected(universe, bytes[at])) ++at;
      ASSERT_LT(at, bytes.size()) << "frame " << i << " of universe " << universe << " is no patched state";
    }
    EXPECT_EQ(seen.back(), Expected(universe, 4)) << "universe " << universe;
    for (int byte : {1, 3, 7, 6, 2, 4})
      EXPECT_NE(std::find(seen.begin(), seen.end(), Expected(universe, byte)), seen.end())
          << "byte " << byte << " never reached universe " << universe;
  }
  // The lamps keep the last pattern after the program has ended.
  EXPECT_EQ(test::OlaTestClient(daemon.rpc_port()).Fetch(1), Expected(1, 4));
}

TEST_F(DmxRig, APatchFileThatCannotBeUsedIsOneLineAndExitTwo) {
  std::filesystem::create_directory(Path("rigs"));
  const struct {
    const char* text;  // null: no such file; "dir": the directory
    std::string where;
  } cases[] = {
      {"1 17 255\nlamp A on 17\n", "rig.patch:2: "},
      {"1 0 255\n", "rig.patch:1: "},
      {"# a comment\n1 513 255\n", "rig.patch:2: "},
      {"1 17 256\n", "rig.patch:1: "},
      {"1 17 255\n2 1:17 128\n", "rig.patch:2: "},
      {nullptr, "missing.patch: "},
      {"dir", "rigs: "},
  };
  for (const auto& c : cases) {
    std::string name = "missing.patch";
    if (c.text && std::string(c.text) == "dir") {
      name = "rigs";
    } else if (c.text) {
      name = "rig.patch";
      std::ofstream(Path(name)) << c.text;
    }
    const test::RunResult r = RunScript("end\n", {}, {"--patch", name});
    EXPECT_EQ(r.exit_code, 2) << c.where;
    EXPECT_EQ(r.err.rfind("orvalux: " + Path(c.where), 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.err.ends_with("; see --help\n")) << r.err;
  }

  // From the settings file the same, its name taken from the home directory.
  std::filesystem::create_directories(Path(".config/orvalux"));
  std::ofstream(Path(".config/orvalux/orvalux.conf")) << "patch = rigs/club.patch\n";
  std::ofstream(Path("rigs/club.patch")) << "9 17 255\n";
  const test::RunResult r = RunScript("end\n");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "orvalux: " + Path("rigs/club.patch") + ":1: lamp line \"9\" is not 1..8; see --help\n");
}

// The window's title once it matches, or the last one read.
std::string TitleOnceMatching(const test::PrivateDisplay& display, const std::string& window, const std::regex& want) {
  std::string title;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  do {
    title = display.Run("xdotool getwindowname " + window);
    if (!title.empty() && title.back() == '\n') title.pop_back();
    if (std::regex_match(title, want)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < give_up);
  return title;
}

TEST(DmxRigWindow, TheTitleSaysWhileTheDaemonIsLostAndWhenItIsBack) {
  test::TempDir show;
  test::CopyAllShipped(show.path());
  test::PrivateDisplay display(1280, 1024);
  const uint16_t rpc_port = test::FreeLoopbackPort();
  auto first = std::make_unique<test::OlaTestDaemon>(rpc_port);
  std::unique_ptr<test::OlaTestDaemon> second;

  test::RunRequest launch;
  launch.args = {"--dir", ".", "--scale", "1", "--lamps", "ola:1:" + std::to_string(rpc_port)};
  launch.env = {{"DISPLAY", display.name()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""},
                {"SDL_AUDIODRIVER", "dummy"}};
  launch.cwd = show.path().string();
  launch.timeout_s = 90;
  const std::string port = std::to_string(rpc_port);
  const std::regex shown("Orvalux"), lost("Orvalux - no DMX since \\d\\d:\\d\\d:\\d\\d: olad on port " + port +
                                          " went away, trying again"),
      back("Orvalux - DMX back since \\d\\d:\\d\\d:\\d\\d: olad on port " + port + " answers again");
  std::string at_start, while_lost, when_back;
  const test::RunResult r = test::RunBinary(launch, [&](pid_t pid) {
    // The main menu idles: nothing but the daemon's news wakes it.
    std::string window =
        display.Run("timeout 20 xdotool search --sync --pid " + std::to_string(pid) + " --name '^Orvalux$'");
    window = window.substr(0, window.find('\n'));
    at_start = TitleOnceMatching(display, window, shown);
    first->Stop();
    while_lost = TitleOnceMatching(display, window, lost);
    second = std::make_unique<test::OlaTestDaemon>(rpc_port);
    when_back = TitleOnceMatching(display, window, back);
    ::kill(pid, SIGTERM);
  });
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(at_start, "Orvalux");
  EXPECT_TRUE(std::regex_match(while_lost, lost)) << while_lost;
  EXPECT_TRUE(std::regex_match(when_back, back)) << when_back;
  // The error stream keeps its two lines.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
}

}  // namespace
