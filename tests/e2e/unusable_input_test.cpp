// Inputs the program cannot use, given to the real program: a script or a
// settings file that is no plain file of a sensible size, and a show
// directory it may not write in. Each is refused at once in one line that
// names it, with exit code 2 (1 for the show directory), instead of an
// empty run, a read without end or a wait for a writer that never comes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;

TEST(UnusableInput, IsRefusedAtOnceInOneLineThatNamesIt) {
  test::TempDir dir;
  fs::create_directory("show");
  test::CopyAllShipped("show");
  std::ofstream("run.txt") << "end\n";
  fs::create_directory("adir");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  // 200 MB that take no room on the disk.
  { std::ofstream("big.txt") << "wait 10\n"; }
  fs::resize_file("big.txt", 200u << 20);
  // A show directory only to be read, tried as the user nobody, who may
  // enter the test's directory.
  fs::create_directory("readonly");
  test::CopyAllShipped("readonly");
  fs::permissions("readonly", fs::perms(0555));
  fs::permissions(dir.path(), fs::perms(0755));

  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string names, says;
  } cases[] = {
      {{"--script", "adir"}, 2, "/adir", "a directory"},
      {{"--script", "/dev/zero"}, 2, "/dev/zero", "a character device"},
      {{"--config", "/dev/zero", "--script", "run.txt"}, 2, "/dev/zero", "a character device"},
      {{"--script", "big.txt"}, 2, "/big.txt", "larger than 16 MB"},
      {{"--script", "fifo"}, 2, "/fifo", "a FIFO"},
      {{"--dir", "readonly", "--script", "run.txt"}, 1, "/readonly", "cannot write in the show directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.at(1));
    test::RunRequest launch;
    launch.args = c.args;
    if (c.args.front() != "--dir") launch.args.insert(launch.args.end(), {"--dir", "show"});
    launch.unprivileged = c.exit_code == 1;
    launch.timeout_s = 20;  // a wait for a writer, or a read without end, ends here
    const test::RunResult r = test::RunBinary(launch);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(r.err.rfind("orvalux: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
