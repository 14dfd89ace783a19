// The manual's pictures: every one is made by the scripts in docs/shots/,
// which still run through to their end on the real program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "platform/png_file.h"
#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;

// Rooted in the source tree, so the script, the manual and the committed pictures are read from
// the checkout itself.
const fs::path kDocs = fs::path(ORVALUX_TEST_SOURCE_DIR) / ".." / "docs";

// Looks at the direct entries of dir only, and the extension must match in case. A missing dir
// makes directory_iterator throw, which fails the test.
std::set<std::string> PicturesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  return names;
}

TEST(ManualPictures, TheShotScriptsMakeEveryPictureTheManualShows) {
  test::TempDir out;
  test::RunRequest launch;
  launch.binary = (kDocs / "shots" / "make.sh").string();
  launch.args = {ORVALUX_BINARY, out.path().string()};
  launch.timeout_s = 300;
  const test::RunResult r = test::RunBinary(launch);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  std::ifstream manual(kDocs / "manual.md");
  const std::string text((std::istreambuf_iterator<char>(manual)), {});
  std::set<std::string> shown;
  // Captures the bare file name: "](pictures/menu.png)" gives "menu.png", the form PicturesIn
  // returns. A picture linked twice counts once in the set.
  const std::regex link(R"(\]\(pictures/([^)]+\.png)\))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it)
    shown.insert((*it)[1]);
  // An unreadable manual leaves text empty; without this stop, empty sets could match each other
  // below.
  ASSERT_FALSE(shown.empty());

  const std::set<std::string> made = PicturesIn(out.path() / "pictures");
  EXPECT_EQ(made, shown) << "each picture made is shown, each shown is made";
  // Compares names only, so a committed picture whose content differs from the new one still
  // passes.
  EXPECT_EQ(PicturesIn(kDocs / "pictures"), shown) << "the committed pictures are the ones shown";
  for (const std::string& name : made) {
    platform::RgbImage image;
    std::string error;
    // Stops at the first undecodable picture, since its size would mean nothing.
    ASSERT_TRUE(platform::ReadPng((out.path() / "pictures" / name).string(), image, error)) << name << ": " << error;
    EXPECT_EQ(image.width, 640) << name;
    EXPECT_EQ(image.height, 480) << name;
  }
}

}  // namespace
