#pragma once
// Crash tests of the real program: a run is ended before its N-th change to
// the disk, for every N the run has, and a restart must then find the files
// complete, old or new, and no temporary file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fault_injection.h"
#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace test {

class DiskChangeKills : public ::testing::Test {
 protected:
  // Lays the files of a run out afresh in dir_.
  virtual void Prepare() = 0;

  RunResult Run(const std::string& script, long exit_at_change) {
    std::ofstream(dir_.path() / "run.txt", std::ios::binary) << script;
    RunRequest launch;
    launch.args = {"--dir", ".", "--script", "run.txt"};
    launch.cwd = dir_.path().string();
    if (exit_at_change > 0) launch.env = {{"ORVALUX_TEST_EXIT_AT_DISK_CHANGE", std::to_string(exit_at_change)}};
    return RunBinary(launch);
  }
  std::vector<std::string> Temporaries() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
      if (e.path().filename().string().rfind(".~", 0) == 0) names.push_back(e.path().filename().string());
    return names;
  }

  // Kills the run of script at every change it makes to the disk, restarts
  // the program each time and lets check judge the files. Returns how many
  // changes the whole run made.
  template <class Check>
  int KillAtEveryChange(const std::string& script, Check check) {
    for (long n = 1;; ++n) {
      SCOPED_TRACE("ended before change " + std::to_string(n));
      Prepare();
      RunResult killed = Run(script, n);
      if (killed.exit_code == 0) return int(n - 1);
      EXPECT_EQ(killed.exit_code, platform::kDiskChangeExitCode) << killed.err;
      if (killed.exit_code != platform::kDiskChangeExitCode || n > 500) return -1;
      RunResult restarted = Run("wait 300\nend\n", 0);
      EXPECT_EQ(restarted.exit_code, 0) << restarted.err;
      EXPECT_EQ(Temporaries(), std::vector<std::string>{});
      check();
    }
  }

  TempDir dir_;
};

}  // namespace test
