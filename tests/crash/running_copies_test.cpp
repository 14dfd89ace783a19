// Two copies of the program in one show directory: started together they
// never read each other's hand-over records half written, and a copy that
// meets the other's lock says once which file is in use.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "support/module_file_bytes.h"
#include "support/shots.h"
#include "support/strace_kills.h"

namespace {

namespace fs = std::filesystem;
using test::crash::JobRoot;

void ShowWithModules(const fs::path& show) {
  fs::create_directories(show);
  test::CopyAllShipped(show);
  test::WriteFile(show / "0815.MOD", test::ModuleFile({"W1", "W2", "W3"}));
  test::WriteFile(show / "Index.Dat", test::CountFile(3));
}

// Each copy starts (clearing both hand-over records and making module 1
// current), opens the collection's save dialog, closes it and reads what
// it handed over.
TEST(RunningCopies, PairsStartedTogetherOnOneShowAllEndWell) {
  constexpr int kPairs = 300;
  const std::string script = "wait 200\nclick 191 59\nwait 500\nclick 58 100\nwait 500\nend\n";
  std::mutex mutex;
  std::vector<std::string> failures;
  test::crash::SideBySide(kPairs, [&](size_t) {
    JobRoot root;
    ShowWithModules(root.show());
    root.Put("run.txt", script);
    const std::vector<std::string> copy = test::crash::Program("run.txt");
    const test::crash::Started first = test::crash::Start(copy, root.path(), "1");
    const test::crash::Started second = test::crash::Start(copy, root.path(), "2");
    for (const test::RunResult& r : {test::crash::Finish(first), test::crash::Finish(second)}) {
      if (r.exit_code == 0) continue;
      std::lock_guard<std::mutex> lock(mutex);
      failures.push_back("exit " + std::to_string(r.exit_code) + ": " + r.err);
    }
  });
  EXPECT_EQ(failures.size(), 0u);
  for (size_t k = 0; k < failures.size() && k < 5; ++k) ADD_FAILURE() << failures[k];
}

// Another copy is stuck while it works in the directory of saved
// collections: saving there waits for it a moment and then says so, naming
// the file, in one message; the program goes on.
TEST(RunningCopies, ACopyThatMeetsTheOthersLockSaysOnceWhichFileIsInUse) {
  JobRoot root;
  ShowWithModules(root.show());
  fs::create_directory(root.show() / "Shows");
  const int other = open((root.show() / "Shows").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  // The save dialog's path box, then the name box and "Save Datei".
  root.Put("run.txt",
           "wait 200\nclick 191 59\nwait 500\nclick 100 324\nwait 100\ntype \"Shows\"\nkey enter\nwait 300\n"
           "click 230 359\nwait 100\ntype \"NEU.MOD\"\nkey enter\nwait 300\nclick 237 385\nwait 2000\nshot busy.png\n"
           "click 320 250\nwait 2000\nshot after.png\nend\n");
  const test::RunResult r = test::crash::Spawn(test::crash::Program("run.txt"), root.path());
  close(other);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(test::ShotShowsBoxLines(test::ReadShot((root.path() / "busy.png").string()), "NEU.MOD wird benutzt !",
                                      "ORVALUX V 1.1"));
  EXPECT_FALSE(test::crash::ShowsMessageBox(root.path() / "after.png"));
  EXPECT_TRUE(fs::is_empty(root.show() / "Shows"));
}

}  // namespace
