#pragma once
// Runs the real program as a child process and collects what it said: its
// exit code, standard output and error, and how long it took. End-to-end
// tests use it to drive the binary through headless scripts.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test {

inline constexpr uid_t kNobody = 65534;

struct RunResult {
  int exit_code = -1;    // -1 when it did not exit normally
  int signal = 0;        // the signal that ended it, if one did
  bool timed_out = false;
  std::string out, err;
  double wall_s = 0;
};

struct RunRequest {
  std::vector<std::string> args;                              // after the program name
  // Set (empty value: unset). HOME and XDG_CONFIG_HOME are the directory the
  // program starts in unless named here, so that no test reads the user's
  // settings or fills the user's ~/Orvalux. ORVALUX_TEST_NORMAL_PRIORITY is
  // set unless unset here: many programs side by side at real-time priority
  // would starve each other's helpers on a busy machine, so only the tests
  // of the priority run with it.
  std::vector<std::pair<std::string, std::string>> env;
  std::string cwd;                                            // empty: the test's own
  // Run as the user nobody when the test runs as the superuser, so that
  // permissions hold for the program as they do for a user.
  bool unprivileged = false;
  double timeout_s = 120;
  // Started from a terminal (it has a controlling one, as in a shell) or,
  // false, as from a desktop menu (none). The program shows start errors in
  // a box when nobody reads its error stream.
  bool terminal = true;
  std::string binary = ORVALUX_BINARY;
};

inline bool HasControllingTerminal() {
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A pseudo-terminal for a child to take as its controlling terminal when
// the tests themselves run without one (CI); closed when the run is over.
class ChildTerminal {
 public:
  explicit ChildTerminal(bool wanted) {
    if (!wanted || HasControllingTerminal()) return;
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || !::ptsname(master_))
      throw std::runtime_error("no pseudo-terminal for the program");
    slave_name_ = ::ptsname(master_);
  }
  ~ChildTerminal() {
    if (master_ >= 0) ::close(master_);
  }
  ChildTerminal(const ChildTerminal&) = delete;
  ChildTerminal& operator=(const ChildTerminal&) = delete;

  // In the child, before exec: a new session, and the terminal as its
  // controlling one when there is one to give.
  void TakeInChild(bool wanted) const {
    if (wanted && slave_name_.empty()) return;  // the inherited one serves
    ::setsid();
    if (slave_name_.empty()) return;
    int slave = ::open(slave_name_.c_str(), O_RDWR);
    if (slave >= 0 && ::ioctl(slave, TIOCSCTTY, 0) == 0) ::close(slave);
  }

 private:
  int master_ = -1;
  std::string slave_name_;
};

inline std::string SlurpAndRemove(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  ::unlink(path.c_str());
  return text;
}

// Starts the program; on_started (if given) runs with its pid while it runs.
template <class OnStarted>
RunResult RunBinary(const RunRequest& launch, OnStarted on_started) {
  char out_name[] = "/tmp/orvalux-out-XXXXXX";
  char err_name[] = "/tmp/orvalux-err-XXXXXX";
  int out_fd = ::mkstemp(out_name);
  int err_fd = ::mkstemp(err_name);
  if (out_fd < 0 || err_fd < 0) throw std::runtime_error("mkstemp failed");

  std::vector<std::string> argv_text{launch.binary};
  argv_text.insert(argv_text.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Made before the fork: the child only sets them.
  const std::string home = !launch.cwd.empty() ? launch.cwd : std::filesystem::current_path().string();
  const std::string config_home = home + "/.config";

  ChildTerminal terminal(launch.terminal);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) ::dup2(null_fd, 0);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
    ::setenv("ORVALUX_TEST_NORMAL_PRIORITY", "1", 1);
    for (const auto& [name, value] : launch.env) {
      if (value.empty())
        ::unsetenv(name.c_str());
      else
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    if (launch.unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(126);
    if (!launch.cwd.empty() && ::chdir(launch.cwd.c_str()) != 0) ::_exit(126);
    terminal.TakeInChild(launch.terminal);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out_fd);
  ::close(err_fd);
  on_started(pid);

  RunResult result;
  int status = 0;
  for (;;) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (elapsed > launch.timeout_s && !result.timed_out) {
      result.timed_out = true;
      ::kill(pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = SlurpAndRemove(out_name);
  result.err = SlurpAndRemove(err_name);
  return result;
}

inline RunResult RunBinary(const RunRequest& launch) {
  return RunBinary(launch, [](pid_t) {});
}

// True once the process catches SIGTERM: the SDL front end then turns it
// into the same quit event a closed window sends.
inline bool CatchesSigterm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (SIGTERM - 1)) & 1;
  }
  return false;
}

}  // namespace test
