// The program as a Debian user gets it: installed into a prefix (and moved
// elsewhere, as a package tree is), started from outside the checkout, with
// a man page and desktop entry that their linters accept, and removed again
// by the uninstall target.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;

test::RunResult Tool(std::vector<std::string> args, const fs::path& cwd) {
  test::RunRequest launch;
  launch.binary = "/usr/bin/env";
  launch.args = std::move(args);
  launch.cwd = cwd.string();
  return test::RunBinary(launch);
}

TEST(Install, TheInstalledTreeRunsFromAnywhereAndItsFilesLintClean) {
  test::TempDir root;
  const test::RunResult install =
      Tool({"cmake", "--install", ORVALUX_BUILD_DIR, "--prefix", (root.path() / "prefix").string()}, root.path());
  ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
  // The tree still runs where it was moved: nothing points back at the
  // prefix or the build tree.
  const fs::path tree = root.path() / "moved";
  fs::rename(root.path() / "prefix", tree);
  for (const char* file : {"bin/orvalux", "share/orvalux/Icon.Dat", "share/orvalux/LICHT.SUP",
                           "share/applications/orvalux.desktop", "share/icons/hicolor/scalable/apps/orvalux.svg",
                           "share/man/man1/orvalux.1", "share/doc/orvalux/manual.md",
                           "share/doc/orvalux/small-rig.patch"})
    EXPECT_TRUE(fs::is_regular_file(tree / file)) << file;
  EXPECT_FALSE(fs::exists(tree / "share/orvalux/.stamp"));

  // Started without --dir from a directory of its own: ~/Orvalux is made
  // and gets the installed data.
  const fs::path home = root.path() / "home";
  fs::create_directories(home);
  std::ofstream(home / "run.txt") << "wait 200\nshot start.png\nend\n";
  test::RunRequest run;
  run.binary = (tree / "bin/orvalux").string();
  run.args = {"--script", "run.txt"};
  run.cwd = home.string();
  const test::RunResult started = test::RunBinary(run);
  ASSERT_EQ(started.exit_code, 0) << started.err;
  EXPECT_TRUE(fs::exists(home / "start.png"));
  for (const auto& shipped : fs::directory_iterator(tree / "share/orvalux")) {
    const std::string name = shipped.path().filename().string();
    EXPECT_EQ(test::ReadFile(home / "Orvalux" / name), test::ReadFile(shipped.path())) << name;
  }

  const test::RunResult man = Tool({"mandoc", "-T", "lint", (tree / "share/man/man1/orvalux.1").string()}, root.path());
  EXPECT_EQ(man.exit_code, 0) << "mandoc (Debian package mandoc, which test.sh installs): " << man.out << man.err;
  EXPECT_EQ(man.out + man.err, "");
  const test::RunResult desktop =
      Tool({"desktop-file-validate", (tree / "share/applications/orvalux.desktop").string()}, root.path());
  EXPECT_EQ(desktop.exit_code, 0) << "desktop-file-validate (package desktop-file-utils): " << desktop.out
                                  << desktop.err;
  EXPECT_EQ(desktop.out + desktop.err, "");

  // Installed into a prefix that other programs share, then uninstalled:
  // every file goes, and so does every folder the install made, but no
  // folder that was there before, empty or not. (One test: installs record
  // themselves in the build tree.)
  const fs::path shared = root.path() / "shared";
  fs::create_directories(shared / "share/applications");
  fs::create_directories(shared / "share/man/man1");
  std::ofstream(shared / "share/man/man1/other.1") << ".TH OTHER 1\n";
  const test::RunResult again = Tool({"cmake", "--install", ORVALUX_BUILD_DIR, "--prefix", shared.string()}, root.path());
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  ASSERT_TRUE(fs::exists(shared / "share/doc/orvalux/pictures"));
  const test::RunResult removed = Tool({"cmake", "-DBUILD_DIR=" ORVALUX_BUILD_DIR, "-P",
                                        ORVALUX_TEST_SOURCE_DIR "/../cmake/uninstall.cmake"}, root.path());
  ASSERT_EQ(removed.exit_code, 0) << removed.out << removed.err;
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(shared))
    left.push_back(fs::relative(entry.path(), shared).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"share", "share/applications", "share/man", "share/man/man1",
                                            "share/man/man1/other.1"}));
}

}  // namespace
