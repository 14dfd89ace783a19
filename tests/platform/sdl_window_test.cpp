// The SDL window on real (virtual) screens: it fits the screen it opens on,
// fills a laptop's screen sharply, a click lands on the picture pixel under
// the pointer at any window size, and Alt+Enter switches to fullscreen and
// back. The host's input comes from xdotool, as a user's would.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "frontends/sdl/sdl_front_end.h"
#include "frontends/sdl/window_thread.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/run_error.h"
#include "platform/surface.h"
#include "support/private_display.h"

namespace {

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where picture pixels lie on the screen: the picture's corner and size.
struct Picture {
  int x = 0, y = 0, w = 640, h = 480;
};

struct ScreenSize {
  int w, h;
};

// The window pixels [first, last] that show picture pixel p of a picture of
// size pixels drawn length pixels long: those that lie wholly within it
// ([p * length / size, (p + 1) * length / size)), or where a fraction leaves
// none, the one under its centre.
std::pair<int, int> PixelsOf(int p, int length, int size) {
  const int first = (p * length + size - 1) / size, last = (p + 1) * length / size - 1;
  if (first <= last) return {first, last};
  const int centre = (2 * p + 1) * length / (2 * size);
  return {centre, centre};
}

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.w << "x" << s.h; }

// Sets up a private display with a window manager and the environment
// that makes SDL use it.
class WindowOnAScreen {
 protected:
  void StartDisplay(ScreenSize size) {
    display_ = std::make_unique<test::PrivateDisplay>(size.w, size.h, true);
    setenv("DISPLAY", display_->name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  std::string Xdo(const std::string& args) const { return display_->Run("timeout 10 xdotool " + args); }
  std::string FindWindow(const std::string& name) const {
    std::string window = Xdo("search --sync --name '" + name + "'");
    return window.substr(0, window.find('\n'));
  }
  std::unique_ptr<test::PrivateDisplay> display_;
};

class SdlWindow : public ::testing::TestWithParam<ScreenSize>, protected WindowOnAScreen {
 protected:
  void SetUp() override { StartDisplay(GetParam()); }
  void TearDown() override { platform::RemoveFrontEnd(); }

  void Open(platform::sdl::SdlSettings settings = {}) {
    std::string error;
    auto front_end = platform::sdl::MakeSdlFrontEnd(settings, error);
    ASSERT_TRUE(front_end) << error;
    platform::InstallFrontEnd(std::move(front_end));
    window_ = FindWindow("^Orvalux$");
    ASSERT_FALSE(window_.empty());
    Settle([] { return false; }, 300);
  }

  // The window's inside, where the screen shows it (xdotool's own figures
  // count the frame twice under a reparenting window manager).
  Geometry WindowGeometry() const {
    std::istringstream info(display_->Run("xwininfo -id " + window_));
    Geometry g;
    std::string line;
    while (std::getline(info, line)) {
      auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string key = line.substr(0, colon);
      key.erase(0, key.find_first_not_of(' '));
      int value = std::atoi(line.c_str() + colon + 1);
      if (key == "Absolute upper-left X") g.x = value;
      if (key == "Absolute upper-left Y") g.y = value;
      if (key == "Width") g.w = value;
      if (key == "Height") g.h = value;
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

  // Clicks the window on picture pixel (x, y), at the first and at the last
  // window pixel that shows it, and checks where each press landed on the
  // picture.
  void ExpectClickMapsExactly(const Picture& at) {
    platform::MouseEvent drop;
    while (platform::TakeMouseEvent(drop)) {
    }
    for (auto [x, y] : {std::pair{296, 59}, std::pair{0, 0}, std::pair{639, 479}, std::pair{183, 377}})
      for (bool last : {false, true}) {
        const auto [x1, x2] = PixelsOf(x, at.w, 640);
        const auto [y1, y2] = PixelsOf(y, at.h, 480);
        const int wx = at.x + (last ? x2 : x1), wy = at.y + (last ? y2 : y1);
        Xdo("mousemove --window " + window_ + " " + std::to_string(wx) + " " + std::to_string(wy) + " click 1");
        platform::MouseEvent press;
        bool seen = Settle([&] {
          while (platform::TakeMouseEvent(press))
            if (press.kind == platform::MouseEventKind::Press) return true;
          return false;
        });
        ASSERT_TRUE(seen) << "no press for (" << x << ", " << y << ")";
        EXPECT_EQ(press.x, x) << "window pixel " << wx;
        EXPECT_EQ(press.y, y) << "window pixel " << wy;
      }
  }

  std::string window_;
};

// What a laptop shows: on 1366 x 768 the window takes 1.5 and fullscreen
// 1.6, sharp; on 1920 x 1080 both keep the whole factor 2.
bool Laptop(const ScreenSize& s) { return s.h < 960; }

TEST_P(SdlWindow, OpensWhollyOnTheScreenAsLargeAsFits) {
  Open();
  const Geometry g = WindowGeometry();
  const Picture expected = Laptop(GetParam()) ? Picture{0, 0, 960, 720} : Picture{0, 0, 1280, 960};
  EXPECT_EQ(g.w, expected.w);
  EXPECT_EQ(g.h, expected.h);
  EXPECT_GT(g.w, 640);
  // The frame too: the title bar is where the window is moved and closed.
  const std::array<int, 4> frame = FrameExtents();
  EXPECT_GT(frame[2], 0) << "the window manager framed the window";
  EXPECT_GE(g.x - frame[0], 0);
  EXPECT_GE(g.y - frame[2], 0);
  EXPECT_LE(g.x + g.w + frame[1], GetParam().w);
  EXPECT_LE(g.y + g.h + frame[3], GetParam().h);
  ExpectClickMapsExactly(expected);
}

// A picture as the program's screens draw it: a title bar, a menu line,
// buttons, lines of text, lamps.
void DrawAScreen() {
  std::string message;
  ASSERT_TRUE(platform::LoadFonts(message)) << message;
  platform::EnterGraphics();
  platform::Screen().Clear(15);
  platform::SetFillStyle(platform::FillPattern::Solid, 1);
  auto bar = [](int x1, int y1, int x2, int y2, int colour) {
    platform::SetDrawColour(colour);
    for (int y = y1; y <= y2; ++y) platform::DrawLine(x1, y, x2, y);
  };
  bar(0, 0, 639, 15, 1);
  platform::SetDrawColour(14);
  platform::DrawText(260, 4, "ORVALUX V 1.1");
  bar(0, 16, 639, 31, 14);
  platform::SetDrawColour(0);
  platform::DrawText(8, 20, "Datei  Musik/Video  Module  Optionen  Extras");
  for (int b = 0; b < 8; ++b) {
    bar(8 + 78 * b, 40, 80 + 78 * b, 62, 7);
    platform::SetDrawColour(0);
    platform::DrawRectangle(8 + 78 * b, 40, 80 + 78 * b, 62);
    platform::DrawText(16 + 78 * b, 48, "Knopf");
  }
  for (int line = 0; line < 12; ++line) {
    platform::SetDrawColour(line % 3 == 0 ? 4 : 0);
    platform::DrawText(24, 90 + 16 * line, "Lichtmodul 12 Schritte, An 20 ms, Aus 15 ms");
  }
  for (int lamp = 0; lamp < 8; ++lamp) {
    platform::SetFillStyle(platform::FillPattern::Solid, 9 + lamp % 6);
    platform::SetDrawColour(0);
    platform::FillEllipse(170 + 34 * lamp, 445, 9, 9);
  }
}

TEST_P(SdlWindow, FullscreenFromTheStartFillsTheScreenSharply) {
  Open({.fullscreen = true});
  ASSERT_TRUE(Settle([&] { return WindowGeometry().w == GetParam().w; }));
  DrawAScreen();
  platform::HidePointer();  // the virtual screen draws the pointer into its picture
  Settle([] { return false; }, 300);

  // The picture is what is not black: 4:3, centred, at least 700 pixels
  // tall on the laptop's screen, and sharp, not blurred: nearly all its
  // pixels are in the sixteen colours.
  const test::ScreenPixels shot = display_->Screen();
  ASSERT_EQ(shot.w, GetParam().w);
  int left = shot.w, right = -1, top = shot.h, bottom = -1;
  for (int y = 0; y < shot.h; ++y)
    for (int x = 0; x < shot.w; ++x)
      if (shot.At(x, y) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  const int w = right - left + 1, h = bottom - top + 1;
  EXPECT_EQ(w * 3, h * 4) << w << "x" << h;
  EXPECT_LE(std::abs(left - (shot.w - 1 - right)), 1) << "centred across";
  EXPECT_LE(std::abs(top - (shot.h - 1 - bottom)), 1) << "centred down";
  if (Laptop(GetParam())) {
    EXPECT_GE(h, 700);
  }
  std::set<uint32_t> sixteen;
  for (int c = 0; c < 16; ++c) {
    const platform::Rgb8 rgb = platform::Screen().Shown(c);
    sixteen.insert(uint32_t(rgb.r) << 16 | uint32_t(rgb.g) << 8 | rgb.b);
  }
  int in_palette = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) in_palette += sixteen.count(shot.At(x, y)) > 0;
  EXPECT_GE(double(in_palette) / (double(w) * h), 0.90) << in_palette << " of " << w * h;
  // And every window pixel that lies wholly within a picture pixel shows
  // that pixel's colour exactly.
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    const int y1 = (y * h + 479) / 480, y2 = (y + 1) * h / 480 - 1;
    for (int x = 0; x < 640; ++x) {
      const platform::Rgb8 rgb = platform::Screen().Shown(platform::Screen().Pixel(x, y));
      const uint32_t colour = uint32_t(rgb.r) << 16 | uint32_t(rgb.g) << 8 | rgb.b;
      for (int wy = y1; wy <= y2; ++wy)
        for (int wx = (x * w + 639) / 640; wx <= (x + 1) * w / 640 - 1; ++wx) wrong += shot.At(left + wx, top + wy) != colour;
    }
  }
  EXPECT_EQ(wrong, 0);

  platform::ShowPointer();
  ExpectClickMapsExactly({left, top, w, h});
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
  // The largest 4:3 picture, 940 x 705, centred.
  ExpectClickMapsExactly({30, 1, 940, 705});
}

TEST_P(SdlWindow, AltEnterSwitchesToFullscreenAndBack) {
  Open({.scale = 1});
  Xdo("key alt+Return");
  ASSERT_TRUE(Settle([&] { return WindowGeometry().w == GetParam().w; })) << "not fullscreen";
  Settle([] { return false; }, 200);
  const ScreenSize s = GetParam();
  const Picture full = Laptop(s) ? Picture{171, 0, 1024, 768} : Picture{320, 60, 1280, 960};
  ExpectClickMapsExactly(full);
  EXPECT_FALSE(platform::KeyPressed()) << "the switch is not a key for the program";

  Xdo("key alt+Return");
  ASSERT_TRUE(Settle([&] { return WindowGeometry().w == 640; })) << "not back in a window";
  Settle([] { return false; }, 200);
  ExpectClickMapsExactly({0, 0, 640, 480});
}

// SIGTERM (a logout, kill) closes the window as the close button does,
// also while the program waits for input and the window has nothing to do.
TEST_P(SdlWindow, SigtermEndsAWaitForInput) {
  Open();
  Settle([] { return false; }, 300);
  ::kill(::getpid(), SIGTERM);
  platform::FrontEnd& fe = platform::CurrentFrontEnd();
  EXPECT_THROW(fe.WaitForInput(fe.NowUs() + 5000000), platform::ExitProgram);
}

INSTANTIATE_TEST_SUITE_P(Screens, SdlWindow, ::testing::Values(ScreenSize{1366, 768}, ScreenSize{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// The window's title can change while the program runs (the state of the
// lamps' connection, say), from the program's thread.
class SdlWindowTitle : public ::testing::Test, protected WindowOnAScreen {};

TEST_F(SdlWindowTitle, ChangesOnTheScreen) {
  StartDisplay({1366, 768});
  platform::sdl::WindowThread window;
  std::string error;
  ASSERT_TRUE(window.Open({}, error)) << error;
  ASSERT_FALSE(FindWindow("^Orvalux$").empty());
  window.SetTitle("Orvalux - olad ok");
  EXPECT_FALSE(FindWindow("^Orvalux - olad ok$").empty());
}

}  // namespace
