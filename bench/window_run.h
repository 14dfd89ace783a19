#pragma once
// The program in a window, as a user runs it: on a private virtual display,
// started on a show directory, clicked through xdotool, and ended after a
// while with SIGTERM, which SDL turns into the closing of the window.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/private_display.h"
#include "support/run_binary.h"
#include "timing_run.h"

namespace bench {

// A click on picture pixel (x, y), then a pause.
struct WindowClick {
  int x = 0, y = 0;
  int then_wait_ms = 0;
};

// The main menu's "Play1" (the digital player), then its forward button.
inline const std::vector<WindowClick> kPlayDigitalPlayerClicks{{296, 59, 500}, {180, 324, 0}};

struct WindowRun {
  std::string binary;
  fs::path dir;
  int scale = 2;                        // whole factor: picture pixel (x, y) is a block of scale x scale
  int screen_w = 1280, screen_h = 1024;
  std::vector<std::string> args;        // more options (--lamps ...)
  std::vector<WindowClick> clicks;
  int run_ms = 0;                       // from the last click to the end
  // Called with the program's pid as the clicks begin and about every
  // 20 ms after them.
  std::function<void(pid_t)> watch;
};

// Runs the program; its lamp log, or nothing when the run failed.
inline bool RunInWindow(const WindowRun& run, std::vector<LampWrite>& writes) {
  test::PrivateDisplay display(run.screen_w, run.screen_h);
  const fs::path log = run.dir / "lamps.log";
  fs::remove(log);
  test::RunRequest launch;
  launch.binary = run.binary;
  launch.args = {"--no-config", "--dir", run.dir.string(), "--scale", std::to_string(run.scale), "--lamp-log",
                 log.string()};
  launch.args.insert(launch.args.end(), run.args.begin(), run.args.end());
  launch.env = {{"DISPLAY", display.name()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""},
                {"SDL_AUDIODRIVER", "dummy"}};
  launch.cwd = run.dir.string();
  bool shown = false;
  test::RunResult result = test::RunBinary(launch, [&](pid_t pid) {
    std::string window = display.Run("timeout 20 xdotool search --sync --pid " + std::to_string(pid) +
                                     " --name '^Orvalux$'");
    window = window.substr(0, window.find('\n'));
    shown = !window.empty();
    if (shown) {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      for (const WindowClick& c : run.clicks) {
        display.Run("xdotool mousemove --window " + window + " " + std::to_string(c.x * run.scale + run.scale / 2) +
                    " " + std::to_string(c.y * run.scale + run.scale / 2) + " click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(c.then_wait_ms));
      }
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(run.run_ms);
      while (std::chrono::steady_clock::now() < end) {
        if (run.watch) run.watch(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    ::kill(pid, SIGTERM);
  });
  if (!shown || result.exit_code != 0) {
    std::fprintf(stderr, "the program in the window failed (%s, exit %d, signal %d): %s\n",
                 shown ? "shown" : "no window", result.exit_code, result.signal, result.err.c_str());
    return false;
  }
  std::ifstream in(log);
  LampWrite w{};
  while (in >> w.ms >> w.byte) writes.push_back(w);
  return true;
}

}  // namespace bench
