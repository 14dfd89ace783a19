// Scripts as editors save them: with a byte-order mark in front, or with
// stray control bytes that must not reach the terminal as they are.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;

class ScriptFile : public ::testing::Test {
 protected:
  ScriptFile() {
    fs::create_directories(show_);
    test::CopyAllShipped(show_);
  }
  test::RunResult RunScript(const std::string& script) {
    std::ofstream(dir_.path() / "run.txt", std::ios::binary) << script;
    test::RunRequest launch;
    launch.args = {"--script", "run.txt", "--dir", "show"};
    launch.cwd = dir_.path().string();
    return test::RunBinary(launch);
  }
  test::TempDir dir_;
  fs::path show_ = dir_.path() / "show";
};

TEST_F(ScriptFile, AByteOrderMarkInFrontIsSkipped) {
  test::RunResult r = RunScript("\xEF\xBB\xBFwait 200\nshot start.png\nend\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir_.path() / "start.png"));
}

TEST_F(ScriptFile, ControlBytesOfABadLineAreEscapedOnTheTerminal) {
  test::RunResult r = RunScript("wait 10\n\x1B]0;owned\x07\x1B[2J\n");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "orvalux: line 2: unknown command \"\\x1B]0;owned\\x07\\x1B[2J\"\n");
}

}  // namespace
