// The SDL window on real (virtual) screens: it fits the screen it opens on,
// a click lands on the picture pixel under the pointer at any window size,
// and Alt+Enter switches to fullscreen and back. The host's input comes
// from xdotool, as a user's would.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/sdl/sdl_front_end.h"
#include "support/private_display.h"

namespace {

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

struct ScreenSize {
  int w, h;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class SdlWindow : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    display_ = std::make_unique<test::PrivateDisplay>(GetParam().w, GetParam().h, true);
    setenv("DISPLAY", display_->name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override { platform::RemoveFrontEnd(); }

  void Open(platform::sdl::SdlSettings settings = {}) {
    std::string error;
    auto front_end = platform::sdl::MakeSdlFrontEnd(settings, error);
    ASSERT_TRUE(front_end) << error;
    platform::InstallFrontEnd(std::move(front_end));
    window_ = Xdo("search --sync --name '^Orvalux$'");
    ASSERT_FALSE(window_.empty());
    window_ = window_.substr(0, window_.find('\n'));
    Settle([] { return false; }, 300);
  }

  std::string Xdo(const std::string& args) const { return display_->Run("timeout 10 xdotool " + args); }

  Geometry WindowGeometry() const {
    std::istringstream shell(Xdo("getwindowgeometry --shell " + window_));
    Geometry g;
    std::string line;
    while (std::getline(shell, line)) {
      auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string key = line.substr(0, eq);
      int value = std::stoi(line.substr(eq + 1));
      if (key == "X") g.x = value;
      if (key == "Y") g.y = value;
      if (key == "WIDTH") g.w = value;
      if (key == "HEIGHT") g.h = value;
    }
    return g;
  }

  // The window manager's frame: left, right, top, bottom.
  std::array<int, 4> FrameExtents() const {
    std::string out = display_->Run("xprop -id " + window_ + " _NET_FRAME_EXTENTS");
    std::array<int, 4> e{};
    auto eq = out.find('=');
    if (eq == std::string::npos) return e;
    std::istringstream values(out.substr(eq + 1));
    char comma = 0;
    values >> e[0] >> comma >> e[1] >> comma >> e[2] >> comma >> e[3];
    return e;
  }

  // Lets the front end take the host's events until done() or the time is up.
  bool Settle(const std::function<bool()>& done, int ms = 3000) {
    platform::FrontEnd& fe = platform::CurrentFrontEnd();
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      fe.WaitForInput(fe.NowUs() + 20000);
      if (done()) return true;
    }
    return false;
  }

  // Clicks the window where picture pixel (x, y) should be for a picture at
  // factor f with its top-left corner at (ox, oy); checks where the press
  // landed on the picture.
  void ExpectClickMapsExactly(int f, int ox, int oy) {
    platform::MouseEvent drop;
    while (platform::TakeMouseEvent(drop)) {
    }
    for (auto [x, y] : {std::pair{296, 59}, std::pair{0, 0}, std::pair{639, 479}, std::pair{183, 377}}) {
      // The last screen pixel of the block, the one most easily misplaced.
      Xdo("mousemove --window " + window_ + " " + std::to_string(ox + x * f + f - 1) + " " +
          std::to_string(oy + y * f + f - 1) + " click 1");
      platform::MouseEvent press;
      bool seen = Settle([&] {
        while (platform::TakeMouseEvent(press))
          if (press.kind == platform::MouseEventKind::Press) return true;
        return false;
      });
      ASSERT_TRUE(seen) << "no press for (" << x << ", " << y << ")";
      EXPECT_EQ(press.x, x);
      EXPECT_EQ(press.y, y);
    }
  }

  std::unique_ptr<test::PrivateDisplay> display_;
  std::string window_;
};

TEST_P(SdlWindow, OpensWhollyOnTheScreenAtTheLargestScaleThatFits) {
  Open();
  const Geometry g = WindowGeometry();
  const int expected_scale = GetParam().w >= 1280 && GetParam().h >= 1000 ? 2 : 1;
  EXPECT_EQ(g.w, 640 * expected_scale);
  EXPECT_EQ(g.h, 480 * expected_scale);
  // The frame too: the title bar is where the window is moved and closed.
  const std::array<int, 4> frame = FrameExtents();
  EXPECT_GT(frame[2], 0) << "the window manager framed the window";
  EXPECT_GE(g.x - frame[0], 0);
  EXPECT_GE(g.y - frame[2], 0);
  EXPECT_LE(g.x + g.w + frame[1], GetParam().w);
  EXPECT_LE(g.y + g.h + frame[3], GetParam().h);
  ExpectClickMapsExactly(expected_scale, 0, 0);
}

TEST_P(SdlWindow, FullscreenFromTheStart) {
  Open({.fullscreen = true});
  ASSERT_TRUE(Settle([&] { return WindowGeometry().w == GetParam().w; }));
  Settle([] { return false; }, 200);
  const ScreenSize s = GetParam();
  const int f = std::min(s.w / 640, s.h / 480);
  ExpectClickMapsExactly(f, (s.w - 640 * f) / 2, (s.h - 480 * f) / 2);
}

// A player sleeps its steps and polls the mouse in between: the host's
// clicks must reach it there, not only while the program idles.
TEST_P(SdlWindow, AClickReachesALoopThatSleepsShortSteps) {
  Open({.scale = 1});
  platform::FrontEnd& fe = platform::CurrentFrontEnd();
  Xdo("mousemove --window " + window_ + " 100 100 click 1");
  bool pressed = false;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!pressed && std::chrono::steady_clock::now() < until) {
    fe.SleepUntilUs(fe.NowUs() + 20000);
    fe.Pump();
    platform::MouseEvent e;
    while (platform::TakeMouseEvent(e)) pressed = pressed || e.kind == platform::MouseEventKind::Press;
  }
  EXPECT_TRUE(pressed);
}

TEST_P(SdlWindow, AScaleThatDoesNotFitIsReduced) {
  Open({.scale = 3});
  const Geometry g = WindowGeometry();
  EXPECT_LE(g.x + g.w, GetParam().w);
  EXPECT_LE(g.y + g.h, GetParam().h);
}

TEST_P(SdlWindow, AClickMapsExactlyAfterAResizeToAnOddSize) {
  Open({.scale = 1});
  Xdo("windowsize " + window_ + " 1001 707");
  ASSERT_TRUE(Settle([&] { return WindowGeometry().w == 1001; }));
  Settle([] { return false; }, 200);
  ExpectClickMapsExactly(1, (1001 - 640) / 2, (707 - 480) / 2);
}

TEST_P(SdlWindow, AltEnterSwitchesToFullscreenAndBack) {
  Open({.scale = 1});
  Xdo("key alt+Return");
  ASSERT_TRUE(Settle([&] { return WindowGeometry().w == GetParam().w; })) << "not fullscreen";
  Settle([] { return false; }, 200);
  const ScreenSize s = GetParam();
  const int f = std::min(s.w / 640, s.h / 480);
  ExpectClickMapsExactly(f, (s.w - 640 * f) / 2, (s.h - 480 * f) / 2);
  EXPECT_FALSE(platform::KeyPressed()) << "the switch is not a key for the program";

  Xdo("key alt+Return");
  ASSERT_TRUE(Settle([&] { return WindowGeometry().w == 640; })) << "not back in a window";
  Settle([] { return false; }, 200);
  ExpectClickMapsExactly(1, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, SdlWindow, ::testing::Values(ScreenSize{1366, 768}, ScreenSize{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
