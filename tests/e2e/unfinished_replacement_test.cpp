// What a run that died in the middle of replacing files leaves is dealt with
// at the next start: a set whose record names a directory as its target
// cannot be finished, so the record is dropped with one line naming it and
// the program starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_replacement.h"
#include "support/headless_fixture.h"
#include "support/module_file_bytes.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;

TEST(UnfinishedReplacement, ARecordOntoADirectoryIsDroppedWithOneLineAndTheProgramStarts) {
  test::TempDir show;
  test::CopyAllShipped(show.path());
  test::WriteFile(show.path() / "0815.MOD", test::ModuleFile({"W1"}));
  test::WriteFile(show.path() / "Index.Dat", test::CountFile(1));
  fs::create_directory(show.path() / "SHOW.MOD");
  test::WriteFile(show.path() / ".~SHOW.MOD.99.1", test::ModuleFile({"S1"}));
  const std::vector<uint8_t> record = platform::EncodeCommitRecord({{".~SHOW.MOD.99.1", "SHOW.MOD"}});
  test::WriteFile(show.path() / platform::kCommitRecordName, record);
  std::ofstream(show.path() / "run.txt") << "wait 500\nend\n";

  test::RunRequest launch;
  launch.args = {"--dir", ".", "--script", "run.txt"};
  launch.cwd = show.path().string();
  const test::RunResult r = test::RunBinary(launch);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "orvalux: dropped the unfinished replacement " + fs::canonical(show.path()).string() + "/" +
                       platform::kCommitRecordName + ": its target SHOW.MOD is a directory\n");
  EXPECT_FALSE(fs::exists(show.path() / platform::kCommitRecordName));
  EXPECT_FALSE(fs::exists(show.path() / ".~SHOW.MOD.99.1"));
  EXPECT_TRUE(fs::is_directory(show.path() / "SHOW.MOD"));

  // The next start has nothing more to say.
  const test::RunResult again = test::RunBinary(launch);
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.err, "");
}

}  // namespace
