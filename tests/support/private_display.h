#pragma once
// A private virtual X display of a given size for tests of the window, with
// the display number Xvfb picked itself and, on request, a window manager
// (openbox) as a desktop has one; both ended by their process ids.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace test {

class PrivateDisplay {
 public:
  PrivateDisplay(int width, int height, bool window_manager = false) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::close(fds[0]);
      std::string fd = std::to_string(fds[1]), screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      std::freopen("/dev/null", "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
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
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  const std::string& name() const { return name_; }

  // Runs a command of the X tools against this display; its output.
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
};

}  // namespace test
