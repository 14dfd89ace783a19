// Started from a desktop menu the program has no terminal, and nobody reads
// its error stream: a start error is shown in a message box as well. From a
// terminal, and in a headless run, the one line is all.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "support/headless_fixture.h"
#include "support/ola_test_daemon.h"
#include "support/private_display.h"
#include "support/run_binary.h"

namespace {

// BoxWindow puts this into a regular expression unescaped, so it must match the box's title
// exactly and hold no characters special to one.
const char* const kBoxTitle = "Orvalux cannot start";

// The box's window id, once it is there ("" when it never came).
std::string BoxWindow(const test::PrivateDisplay& display, int timeout_ms) {
  // regex_match has to cover the whole line of the window tree, hence the leading blanks and the
  // trailing ".*"; group 1 is the id that xdotool takes.
  const std::regex box("\\s*(0x[0-9a-f]+) \"" + std::string(kBoxTitle) + "\".*");
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The tree is searched at least once, however short the timeout.
  do {
    std::istringstream tree(display.Run("xwininfo -root -tree"));
    std::smatch m;
    for (std::string line; std::getline(tree, line);)
      if (std::regex_match(line, m, box)) return m[1];
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < give_up);
  return "";
}

class DesktopStart : public ::testing::Test {
 protected:
  DesktopStart() { std::filesystem::create_directories(dir_.path() / ".config/orvalux"); }

  test::RunRequest Launch(std::vector<std::string> args, bool terminal) const {
    test::RunRequest launch;
    launch.args = std::move(args);
    // The program must open its box on the private display, where BoxWindow searches, and not on
    // the desktop of whoever runs the test. The dummy driver needs no sound card.
    launch.env = {{"DISPLAY", display_.name()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""},
                  {"SDL_AUDIODRIVER", "dummy"}};
    launch.cwd = dir_.path().string();
    launch.terminal = terminal;
    // Longer than the 15 s that BoxWindow may wait, so a missing box is noticed before the run is
    // cut off.
    launch.timeout_s = 30;
    return launch;
  }

  test::TempDir dir_;
  test::PrivateDisplay display_{1024, 768};
};

TEST_F(DesktopStart, AStartErrorWithoutATerminalIsShownInABox) {
  std::ofstream(dir_.path() / "rig.patch") << "1 513 255\n";
  // Bad input, in the settings or in the patch, ends with 2; a back end that cannot be reached
  // ends with 1.
  const struct {
    const char* what;
    std::string settings;
    std::vector<std::string> args;
    int exit_code;
  } cases[] = {
      {"a bad settings line", "scale = huge\n", {}, 2},
      {"a back end that cannot be had", "lamps = ola:1:" + std::to_string(test::FreeLoopbackPort()) + "\n", {}, 1},
      {"a bad patch", "", {"--patch", "rig.patch"}, 2},
  };
  for (const auto& c : cases) {
    // Opening the file empties it, so the third case, with no settings, does not inherit the bad
    // line of an earlier one.
    std::ofstream(dir_.path() / ".config/orvalux/orvalux.conf") << c.settings;
    std::string window;
    // The callback works while the program is still running: the box holds the program until
    // Return closes it, and only then can the exit code be read.
    const test::RunResult r = test::RunBinary(Launch(c.args, false), [&](pid_t) {
      window = BoxWindow(display_, 15000);
      if (!window.empty()) display_.Run("xdotool key --window " + window + " Return");
    });
    EXPECT_FALSE(window.empty()) << c.what << ": no box appeared; " << r.err;
    EXPECT_FALSE(r.timed_out) << c.what;
    EXPECT_EQ(r.exit_code, c.exit_code) << c.what << ": " << r.err;
    // The box comes in addition to the error stream, which still carries exactly one line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
  }
}

TEST_F(DesktopStart, FromATerminalOrHeadlessTheLineIsAll) {
  std::ofstream(dir_.path() / ".config/orvalux/orvalux.conf") << "scale = huge\n";
  for (const auto& [args, terminal] : {std::pair{std::vector<std::string>{}, true},
                                       std::pair{std::vector<std::string>{"--video", "headless"}, false},
                                       std::pair{std::vector<std::string>{"--script", "run.txt"}, false}}) {
    bool box = false;
    const test::RunResult r = test::RunBinary(Launch(args, terminal), [&](pid_t) {
      // No box is expected, so each good run waits this time out in full; it is kept short for
      // that reason.
      const std::string window = BoxWindow(display_, 1500);
      box = !window.empty();
      // An unexpected box is closed all the same, so that the run ends and the failure shows as a
      // box, not as a timeout.
      if (box) display_.Run("xdotool key --window " + window + " Return");
    });
    EXPECT_FALSE(box) << (args.empty() ? "from a terminal" : args[0]);
    EXPECT_EQ(r.exit_code, 2) << r.err;
  }
}

}  // namespace
