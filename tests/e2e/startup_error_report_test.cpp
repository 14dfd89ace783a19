// How a run that stops is reported: the seam main runs the program through,
// and every line the real program prints when its start fails or it has
// something to say.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/exit_report.h"
#include "platform/graphics.h"
#include "platform/run_error.h"
#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace {

// Pins one contract of RunAndReport with a table: a RunError code comes back unchanged under a
// "Runtime error N" line, an ExitProgram reason gets the "orvalux: " prefix, and bad_alloc turns
// into code 203. A normal end and ExitProgram(0) both give 0 and print nothing.
TEST(StartupErrorReport, EachWayOutGivesItsCodeAndItsLines) {
  struct Case {
    const char* name;
    std::function<void()> body;
    int code;
    const char* err;
  } cases[] = {
      {"normal end", [] {}, 0, ""},
      {"run-time error with detail", [] { platform::RunError(100, "LICHT.SUP: read past the end"); }, 100,
       "Runtime error 100\nLICHT.SUP: read past the end\n"},
      {"run-time error alone", [] { platform::RunError(2); }, 2, "Runtime error 2\n"},
      {"window closed", [] { throw platform::ExitProgram(0); }, 0, ""},
      {"stopped with a reason", [] { throw platform::ExitProgram(1, "shot x.png: cannot write"); }, 1,
       "orvalux: shot x.png: cannot write\n"},
      {"out of memory", [] { throw std::bad_alloc(); }, 203, "Runtime error 203\nout of memory\n"},
  };
  for (const Case& c : cases) {
    // Entered anew for each case, because the run before may have left graphics mode.
    platform::EnterGraphics();
    std::ostringstream err;
    EXPECT_EQ(platform::RunAndReport(c.body, err), c.code) << c.name;
    EXPECT_EQ(err.str(), c.err) << c.name;
  }
}

TEST(StartupErrorReport, GraphicsModeIsLeftBeforeTheReport) {
  platform::EnterGraphics();
  std::ostringstream err;
  // Starts true so that a report that writes nothing fails the test as well: only a character
  // written outside graphics mode can clear it.
  bool in_graphics_when_reported = true;
  // The probe sets up no buffer, so the characters of the report reach overflow() while it is
  // being written, and each samples the mode at that moment. A string stream could only show the
  // state afterwards.
  struct Probe : std::streambuf {
    bool* flag;
    explicit Probe(bool* f) : flag(f) {}
    int overflow(int c) override {
      *flag = platform::InGraphics();
      // Handing the character back means success; an end-of-file value would put the stream in a
      // failed state and stop the output.
      return c;
    }
  } probe(&in_graphics_when_reported);
  std::ostream probe_stream(&probe);
  EXPECT_EQ(platform::RunAndReport([] { platform::RunError(5, "Open.SST"); }, probe_stream), 5);
  EXPECT_FALSE(in_graphics_when_reported);
  EXPECT_FALSE(platform::InGraphics());
}

// A display number that no X server of this machine holds.
std::string FreeDisplay() {
  // Both the socket and the lock file must be absent. If display 150 has either one and 151 has
  // neither, the result is ":151".
  for (int n = 150;; ++n)
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return ":" + std::to_string(n);
}

// One line each, starting "orvalux: " and naming the back end where one is
// at fault; "{dir}" stands for the directory the program starts in. The
// run-time error report keeps the system's own lines. The windowed cases
// run on SDL's offscreen driver (a 1024 x 768 screen), are ended once
// their window is up and are judged by their first line.
TEST(StartupMessages, EachSaysWhatAndWhereInOneLineOfItsOwn) {
  // The program starts in this directory and the show lies one level below, so the messages tell
  // which of the two a relative path was resolved against.
  test::TempDir dir;
  const std::string d = dir.path().string();
  std::filesystem::create_directories(dir.path() / "show");
  test::CopyAllShipped(dir.path() / "show");
  std::ofstream(dir.path() / "end.txt") << "end\n";
  std::ofstream(dir.path() / "bogus.txt") << "bogus 1\n";
  std::ofstream(dir.path() / "shot.txt") << "shot no/such/x.png\nend\n";
  // Exists but holds plain text, so it passes the opening that nosuch.wav fails at and is refused
  // for its format.
  std::ofstream(dir.path() / "notes.wav") << "not a sound file";
  // The picture is 640 x 480, so even scale 2 would need 1280 x 960 on a 1024 x 768 screen; 1 is
  // what remains.
  std::ofstream(dir.path() / "big.conf") << "scale = 3\n";
  // Picked once, since the environment and the expected message of the same case must name the
  // same display.
  const std::string display = FreeDisplay();
  using Env = std::vector<std::pair<std::string, std::string>>;
  const Env offscreen{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
  const std::vector<std::string> script{"--no-config", "--dir", "show", "--script", "end.txt"};
  struct Case {
    const char* what;
    std::vector<std::string> args;
    Env env;
    int code;
    std::string says;   // the whole of the error stream
    bool windowed = false;
  };
  // Takes the first list by value, so script stays as it is for the next case: its five arguments
  // plus two more give seven.
  auto with = [](std::vector<std::string> a, std::vector<std::string> more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  // Mistakes in the command line or the script expect 2, failed starts 1, and the windowed cases
  // 0, because there the scale is only corrected. A text without a final newline, as for parport,
  // is just the beginning of the line.
  const Case cases[] = {
      {"bad option", {"--frobnicate"}, {}, 2, "orvalux: unknown option --frobnicate; see --help\n"},
      {"missing sound file", with(script, {"--level", "wav:nosuch.wav"}), {}, 1,
       "orvalux: wav: cannot open {dir}/nosuch.wav: No such file or directory\n"},
      {"no sound file", with(script, {"--level", "wav:notes.wav"}), {}, 1,
       "orvalux: wav: {dir}/notes.wav is not a sound file of a format libsndfile reads\n"},
      {"no olad", with(script, {"--lamps", "ola:1:1"}), {}, 1,
       "orvalux: ola: cannot reach olad on localhost port 1 (is the daemon running?)\n"},
      {"no such parallel port", with(script, {"--lamps", "parport:parport9"}), {}, 1, "orvalux: parport: "},
      {"missing font", script, {{"ORVALUX_CONSOLE_FONT", "/nonexistent/font.psf.gz"}}, 1,
       "orvalux: the 8 x 8 font is missing (cannot read /nonexistent/font.psf.gz); install the Debian package "
       "console-setup-linux\n"},
      {"log that cannot be opened", with(script, {"--lamp-log", "no/such/lamps.log"}), {}, 1,
       "orvalux: cannot open the log {dir}/no/such/lamps.log: No such file or directory\n"},
      {"bad script line", {"--no-config", "--dir", "show", "--script", "bogus.txt"}, {}, 2,
       "orvalux: line 1: unknown command \"bogus\"\n"},
      {"shot that cannot be written", {"--no-config", "--dir", "show", "--script", "shot.txt"}, {}, 1,
       "orvalux: shot {dir}/no/such/x.png: cannot write {dir}/no/such/x.png: No such file or directory\n"},
      {"no X server", {"--no-config", "--dir", "show"},
       {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", ""}, {"SDL_VIDEODRIVER", ""}}, 1,
       "orvalux: sdl: no X server answers on " + display + " (DISPLAY); --video headless runs without a window\n"},
      {"scale from the command line too large", {"--no-config", "--dir", "show", "--scale", "3"}, offscreen, 0,
       "orvalux: --scale 3 does not fit the screen (1024 x 768 usable); using 1\n", true},
      {"scale from the settings file too large", {"--config", "big.conf", "--dir", "show"}, offscreen, 0,
       "orvalux: scale = 3 in {dir}/big.conf does not fit the screen (1024 x 768 usable); using 1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RunRequest launch;
    launch.args = c.args;
    launch.env = c.env;
    launch.cwd = d;
    launch.timeout_s = 60;
    const test::RunResult r = test::RunBinary(launch, [&](pid_t pid) {
      if (!c.windowed) return;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      // Before the program has its handler in place, SIGTERM would kill it outright instead of
      // ending it with code 0. The wait gives up after 30 s, within the 60 s limit of the run, and
      // the signal is sent either way.
      while (!test::CatchesSigterm(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ::kill(pid, SIGTERM);
    });
    std::string says = c.says;
    // Replaces every placeholder, as the shot case has two; 5 is the length of "{dir}".
    for (size_t at; (at = says.find("{dir}")) != std::string::npos;) says.replace(at, 5, d);
    EXPECT_EQ(r.exit_code, c.code) << r.err;
    if (c.windowed) {  // a run may have more to say later, on its timing
      // Without any newline, npos + 1 wraps to 0 and the empty string compared here fails the
      // case.
      EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), says);
    } else if (says.back() == '\n') {
      EXPECT_EQ(r.err, says);
    } else {  // the rest is the system's reason
      EXPECT_EQ(r.err.rfind(says, 0), 0u) << r.err;
      // The system's reason may vary in wording but must stay on the same line.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }

  // A damaged set-up: the run-time error report, as the system has it.
  std::filesystem::resize_file(dir.path() / "show" / "LICHT.SUP", 27);
  // This run comes last because the set-up file stays cut off, and the cases above start from the
  // same show directory.
  test::RunRequest launch;
  launch.args = script;
  launch.cwd = d;
  const test::RunResult r = test::RunBinary(launch);
  EXPECT_EQ(r.exit_code, 100);
  EXPECT_EQ(r.err.rfind("Runtime error 100\n", 0), 0u) << r.err;
  // The run-time error report must not carry the program's own prefix anywhere, not even on its
  // detail line.
  EXPECT_EQ(r.err.find("orvalux: "), std::string::npos) << r.err;
}

}  // namespace
