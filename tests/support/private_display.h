#pragma once
// A private virtual X display of a given size for tests of the window, with
// the display number Xvfb picked itself and, on request, a window manager
// (openbox) as a desktop has one; both ended by their process ids. What the
// screen shows can be read back: Xvfb keeps it in a file (XWD).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace test {

// The screen's pixels, 0xRRGGBB, row by row.
struct ScreenPixels {
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(w) + size_t(x)]; }
};

class PrivateDisplay {
 public:
  PrivateDisplay(int width, int height, bool window_manager = false) {
    char dir[] = "/tmp/orvalux-xvfb-XXXXXX";
    if (!::mkdtemp(dir)) throw std::runtime_error("mkdtemp failed");
    framebuffer_dir_ = dir;
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::close(fds[0]);
      std::string fd = std::to_string(fds[1]), screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      std::freopen("/dev/null", "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-fbdir",
               framebuffer_dir_.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    name_ = ":" + number;
    if (window_manager) StartWindowManager();
  }
  ~PrivateDisplay() {
    if (wm_pid_ > 0) {
      ::kill(wm_pid_, SIGTERM);
      ::waitpid(wm_pid_, nullptr, 0);
    }
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(framebuffer_dir_, ec);
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  const std::string& name() const { return name_; }

  // Runs a command of the X tools against this display; its output.
  // What the screen shows now (a 24-bit screen of 32-bit pixels, as this
  // display is); empty when it cannot be read.
  ScreenPixels Screen() const {
    std::ifstream in(framebuffer_dir_ + "/Xvfb_screen0", std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    ScreenPixels screen;
    auto field = [&](size_t i) {
      const uint8_t* b = &file[4 * i];
      return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    };
    if (file.size() < 100) return screen;
    const uint32_t header = field(0), width = field(4), height = field(5), lsb_first = field(7) == 0,
                   bits = field(11), line = field(12), colours = field(19);
    const size_t start = size_t(header) + size_t(colours) * 12;
    if (bits != 32 || !lsb_first || start + size_t(line) * height > file.size()) return screen;
    screen.w = int(width);
    screen.h = int(height);
    screen.rgb.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x) {
        const uint8_t* p = &file[start + size_t(y) * line + size_t(x) * 4];
        screen.rgb[size_t(y) * width + x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
      }
    return screen;
  }

  std::string Run(const std::string& command) const {
    std::string line = "DISPLAY=" + name_ + " " + command + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(line.c_str(), "r"), ::pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe.get())) out += buffer.data();
    return out;
  }

 private:
  void StartWindowManager() {
    // openbox runs its --startup command once it manages windows; a window
    // mapped before that may never be mapped at all (and SDL waits for it).
    char ready[] = "/tmp/orvalux-wm-ready-XXXXXX";
    int fd = ::mkstemp(ready);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    ::close(fd);
    ::unlink(ready);
    const std::string startup = std::string("touch ") + ready;
    wm_pid_ = ::fork();
    if (wm_pid_ < 0) throw std::runtime_error("fork failed");
    if (wm_pid_ == 0) {
      ::setenv("DISPLAY", name_.c_str(), 1);
      std::freopen("/dev/null", "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      ::execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 800; ++i) {
      if (::access(ready, F_OK) == 0) {
        ::unlink(ready);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error("the window manager did not start");
  }

  pid_t pid_ = -1;
  pid_t wm_pid_ = -1;
  std::string name_;
  std::string framebuffer_dir_;
};

}  // namespace test
