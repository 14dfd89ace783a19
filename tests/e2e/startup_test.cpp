// The program as a user starts it: command line, start-up failures, a
// headless run that ends by itself, and the run-time error report.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/png_file.h"
#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using test::RunBinary;
using test::RunResult;
using test::RunRequest;

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

// Each test starts the program in a fresh directory that holds a show
// directory "show" with the shipped data files.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(show_);
    test::CopyAllShipped(show_);
  }
  RunResult Run(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {}) {
    RunRequest launch;
    launch.args = std::move(args);
    launch.env = std::move(env);
    launch.cwd = dir_.path().string();
    return RunBinary(launch);
  }
  // Runs the script in the show directory.
  RunResult RunScript(const std::string& script, std::vector<std::string> more = {}) {
    WriteText(dir_.path() / "run.txt", script);
    std::vector<std::string> args{"--script", "run.txt", "--dir", "show"};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
  test::TempDir dir_;
  fs::path show_ = dir_.path() / "show";
};

TEST_F(Startup, HelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    RunResult help = Run({option});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.out.rfind("usage: orvalux", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    EXPECT_TRUE(help.err.empty()) << help.err;
  }

  RunResult version = Run({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, std::string("orvalux ") + ORVALUX_VERSION + "\n");
}

TEST_F(Startup, EveryBadOptionOrValueIsOneLineAndExitTwo) {
  fs::create_directories(dir_.path() / ".config/orvalux");
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--frobnicate"}, {"--scale", "zero"}, {"--video", "vga"}, {"extra"}, {"--lamp-log"},
        {"--lamps", "nosuchport"}, {"--level", "mic"}, {"--level-gain", "loud"}, {"-x"}, {"--config", "none.conf"}}) {
    RunResult r = Run(args);
    EXPECT_EQ(r.exit_code, 2) << args[0];
    EXPECT_EQ(r.err.rfind("orvalux: ", 0), 0u) << r.err;
    EXPECT_EQ(CountLines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("; see --help\n"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // The same for a bad line in the settings file, which is named.
  WriteText(dir_.path() / ".config/orvalux/orvalux.conf", "lamps = sim\nscale = huge\n");
  RunResult r = Run({"--video", "headless"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "orvalux: " + (dir_.path() / ".config/orvalux/orvalux.conf").string() +
                       ":2: scale: \"huge\" is not a whole number from 1 to 16; see --help\n");
}

TEST_F(Startup, TheSettingsFileTakesASwitchSpelledOn) {
  fs::create_directories(dir_.path() / ".config/orvalux");
  WriteText(dir_.path() / ".config/orvalux/orvalux.conf", "fullscreen = on\n");
  RunResult r = RunScript("end\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST_F(Startup, ABadScriptLineStopsBeforeTheRun) {
  RunResult r = RunScript("wait 10\n# fine\nclick 700 10\nend\n");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err.rfind("orvalux: line 3: ", 0), 0u) << r.err;
  EXPECT_EQ(CountLines(r.err), 1) << r.err;

  RunResult missing = Run({"--script", "nowhere.txt"});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.err.find("nowhere.txt"), std::string::npos) << missing.err;
}

TEST_F(Startup, MissingFontIsOneLineAndExitOne) {
  WriteText(dir_.path() / "run.txt", "end\n");
  RunResult r = Run({"--script", "run.txt"}, {{"ORVALUX_CONSOLE_FONT", "/nonexistent/font.psf.gz"}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(CountLines(r.err), 1) << r.err;
}

TEST_F(Startup, AShowDirectoryThatCannotBeEnteredIsExitOne) {
  WriteText(dir_.path() / "run.txt", "end\n");
  RunResult r = Run({"--script", "run.txt", "--dir", "no/such/dir"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("no/such/dir"), std::string::npos) << r.err;
}

TEST_F(Startup, ShotsLandInTheStartDirectoryAndTheRunEndsByItself) {
  fs::create_directories(dir_.path() / "pics");
  // The shot's relative path is taken against where the program was
  // started, not against the show directory.
  RunResult r = RunScript("wait 200\nshot pics/start.png\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  platform::RgbImage image;
  std::string error;
  ASSERT_TRUE(platform::ReadPng((dir_.path() / "pics/start.png").string(), image, error)) << error;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_EQ(image.rgb.size(), size_t(640 * 480 * 3));
  EXPECT_FALSE(fs::exists(dir_.path() / "show/pics"));
}

TEST_F(Startup, AShotThatCannotBeWrittenFailsTheRun) {
  RunResult r = RunScript("shot no/such/dir/x.png\nend\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("no/such/dir/x.png"), std::string::npos) << r.err;
}

TEST_F(Startup, AnHourOfVirtualTimeDoesNotWaitForTheClock) {
  // In wall-clock time this script would take an hour; a generous bound
  // only tells the two apart.
  RunResult r = RunScript("at 3600000\nmove 10 10\nend\n", {"--lamp-log", "lamps.log"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_LT(r.wall_s, 30.0);
  EXPECT_TRUE(fs::exists(dir_.path() / "lamps.log"));
}

TEST_F(Startup, RealtimeWaitsTheScriptOut) {
  RunResult r = RunScript("at 400\nend\n", {"--realtime"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_GE(r.wall_s, 0.4);
}

// Whether this process may take real-time priority (root, or a limits.d
// entry), tried in a child so that this one stays as it is.
bool MayHaveRealTimePriority() {
  const pid_t child = fork();
  if (child == 0) {
    sched_param param{};
    param.sched_priority = 1;
    _exit(sched_setscheduler(0, SCHED_RR, &param) == 0 ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The tests run the program at normal priority; where it is not told so, a
// run that follows the clock asks for real-time priority.
TEST_F(Startup, RealtimeAsksForRealTimePriorityUnlessTheTestsSayNot) {
  WriteText(dir_.path() / "run.txt", "at 1500\nend\n");
  auto seen_at_real_time = [&](std::vector<std::pair<std::string, std::string>> env) {
    RunRequest launch;
    launch.args = {"--script", "run.txt", "--dir", "show", "--realtime"};
    launch.env = std::move(env);
    launch.cwd = dir_.path().string();
    bool seen = false;
    RunResult r = RunBinary(launch, [&](pid_t pid) {
      for (int i = 0; i < 150 && !seen; ++i) {
        seen = (sched_getscheduler(pid) & ~SCHED_RESET_ON_FORK) == SCHED_RR;
        usleep(10000);
      }
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return seen;
  };
  EXPECT_FALSE(seen_at_real_time({}));
  if (!MayHaveRealTimePriority()) GTEST_SKIP() << "no real-time priority granted here (not root, no limits.d)";
  EXPECT_TRUE(seen_at_real_time({{"ORVALUX_TEST_NORMAL_PRIORITY", ""}}));
}

TEST_F(Startup, ADamagedSetUpEndsWithTheRunTimeErrorReport) {
  // Only record 0 is left: record 1, the set-up the main menu reads at
  // start, is cut off.
  fs::resize_file(show_ / "LICHT.SUP", 27);
  RunResult r = RunScript("wait 100\nend\n");
  EXPECT_EQ(r.exit_code, 100);
  EXPECT_EQ(r.err.rfind("Runtime error 100\n", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("LICHT.SUP"), std::string::npos) << r.err;
  EXPECT_LE(CountLines(r.err), 2) << r.err;
}

TEST_F(Startup, ABackEndThatCannotStartIsOneLineAndExitOne) {
  WriteText(dir_.path() / "run.txt", "end\n");
  RunResult r = Run({"--script", "run.txt", "--dir", "show", "--lamps", "parport:parport9"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(CountLines(r.err), 1) << r.err;
  EXPECT_EQ(r.err.rfind("orvalux: parport: ", 0), 0u) << r.err;
}

// Without --dir the show lives in ~/Orvalux; a new show directory is made
// and gets the shipped files, and a show directory that lacks some gets
// those, without a file of the user's being touched.
TEST_F(Startup, ANewShowDirectoryGetsTheShippedFilesAndNoFileIsOverwritten) {
  WriteText(dir_.path() / "run.txt", "wait 100\nend\n");
  RunResult first = Run({"--script", "run.txt"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  for (const auto& shipped : fs::directory_iterator(test::ShippedDataDir())) {
    const std::string name = shipped.path().filename().string();
    if (name[0] == '.') continue;
    EXPECT_EQ(test::ReadFile(dir_.path() / "Orvalux" / name), test::ReadFile(shipped.path())) << name;
  }

  const fs::path club = dir_.path() / "club";
  fs::create_directories(club);
  WriteText(club / "licht.sup", "mine");    // the user's set-up, spelt in lower case
  test::CopyShipped({"Icon.Dat"}, club);
  WriteText(club / "STDPAL.PAL", std::string(96, '\0'));  // black, but the user's
  RunResult second = Run({"--script", "run.txt", "--dir", "club", "--no-config"});
  EXPECT_EQ(second.exit_code, 100) << second.err;  // "mine" is too short for a set-up, as it was
  EXPECT_EQ(test::ReadFile(club / "licht.sup"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
  int setups = 0;
  for (const auto& entry : fs::directory_iterator(club)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = char(std::tolower(uint8_t(c)));
    setups += name == "licht.sup";
  }
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(test::ReadFile(club / "STDPAL.PAL"), std::vector<uint8_t>(96, 0));
  EXPECT_TRUE(fs::exists(club / "DIVUZ2.PDM"));
  EXPECT_TRUE(fs::exists(club / "USRPAL.PAL"));
}

}  // namespace
