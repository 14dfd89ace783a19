// Directories: DOS wildcard masks, the first/next listing with its order and
// attributes, the current directory and the drive table.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/directory.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;

// Leaves a file of exactly one byte, the size the listing test expects.
void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// Collects the names in the order the search gives them. Each name is stored before FindNext fills
// the same entry again; a search that finds nothing leaves the list empty.
std::vector<std::string> List(const std::string& dir, const std::string& mask, uint8_t attribute) {
  std::vector<std::string> names;
  platform::DirectorySearch search;
  platform::DirEntry e;
  for (bool more = search.FindFirst(dir, mask, attribute, e); more; more = search.FindNext(e)) names.push_back(e.name);
  return names;
}

TEST(Directory, MasksFollowDosRules) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  // Name and extension are matched apart, split at the last dot: "A.B.MOD" is "A.B" and "MOD", so
  // "A.*" fails and "A.B.*" matches. A mask without a dot asks for an empty extension, so "*"
  // takes README but not README.TXT, while "*.*" takes both. Case does not count, not even between
  // \x81 and \x9a.
  const Case cases[] = {
      {"SHOW1.MOD", "*.MOD", true},   {"show1.mod", "*.MOD", true},   {"SHOW1.MODX", "*.MOD", false},
      {"SHOW1.VID", "*.MOD", false},  {"SHOW1", "*.MOD", false},      {"ABC.TXT", "A?C.*", true},
      {"AC.TXT", "A?C.*", false},     {"ABBC.TXT", "A?C.*", false},   {"README", "*", true},
      {"README.TXT", "*", false},     {".", "*", true},               {"..", "*", true},
      {".", "*.MOD", false},          {"README.TXT", "*.*", true},    {"README", "*.*", true},
      {"S.MOD", "SHOW*.MOD", false},  {"SHOWXYZ.MOD", "SH*X.MOD", true},  // the rest of "*" is ignored
      {"A.B.MOD", "*.MOD", true},     {"A.B.MOD", "A.*", false},      {"A.B.MOD", "A.B.*", true},
      {"Gr\x81n.WRI", "GR\x9aN.WRI", true},  {"README", "", false},    {"NONAME.VID", "noname.vid", true},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(Directory, ListingOrderAndAttributes) {
  test::TempDir dir;
  for (const char* name : {"b.MOD", "A.mod", "c.txt", "noext", ".hidden.MOD"}) Touch(name);
  fs::create_directory("Sub");
  fs::create_directory(".dotdir");
  Touch("ro.MOD");
  // Without write permission the file gets the read-only bit: 32 + 1 = 33.
  fs::permissions("ro.MOD", fs::perms::owner_read | fs::perms::group_read);
  ASSERT_EQ(mkfifo("pipe.MOD", 0644), 0);
  fs::create_symlink("gone", "dangling.MOD");

  using Names = std::vector<std::string>;
  // "." and ".." come first, then the names sorted without regard to case, directories among
  // files. Bit 16 asks for directories; the hidden names are absent because bit 2 is not set.
  EXPECT_EQ(List(".", "*.*", 16), (Names{".", "..", "A.mod", "b.MOD", "c.txt", "dangling.MOD", "noext", "pipe.MOD",
                                         "ro.MOD", "Sub"}));
  EXPECT_EQ(List(".", "*", 16), (Names{".", "..", "noext", "Sub"}));
  // With attribute 0 directories drop out, but read-only files, pipes and dangling links are
  // listed without being asked for.
  EXPECT_EQ(List(".", "*.MOD", 0), (Names{"A.mod", "b.MOD", "dangling.MOD", "pipe.MOD", "ro.MOD"}));
  // Hidden entries only when asked for.
  EXPECT_EQ(List(".", "*.MOD", 2), (Names{".hidden.MOD", "A.mod", "b.MOD", "dangling.MOD", "pipe.MOD", "ro.MOD"}));
  // 18 is 16 + 2: a hidden directory needs both bits, and with 16 alone nothing is left. The mask
  // asks for an empty name before the last dot, which .dotdir has; .hidden.MOD has the name
  // ".hidden" and does not match.
  EXPECT_EQ(List(dir.path().string(), ".*", 18), Names{".dotdir"});
  EXPECT_EQ(List(dir.path().string(), ".*", 16), Names{});
  // A directory that does not exist gives an empty listing, not an error.
  EXPECT_EQ(List("missing", "*.*", 16), Names{});

  struct Case {
    const char* name;
    uint8_t attribute;
  };
  // Attributes are sums of bits: 16 for a directory, 32 for a file, plus 1 read-only, 2 hidden, 4
  // for what is neither file nor directory, such as a pipe or a dangling link. A name that is not
  // found gives 0.
  const Case cases[] = {
      {"Sub", 16}, {"sub", 16},           {".", 16},           {"b.MOD", 32},     {"B.mod", 32}, {"ro.MOD", 33},
      {".hidden.MOD", 34},                {"pipe.MOD", 36},    {"dangling.MOD", 36}, {"missing", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FileAttribute(c.name), c.attribute) << c.name;

  // The listing carries the same attributes, and sizes.
  platform::DirectorySearch search;
  platform::DirEntry e;
  ASSERT_TRUE(search.FindFirst(".", "RO.MOD", 0, e));
  EXPECT_EQ(e.name, "ro.MOD");
  EXPECT_EQ(e.attribute, 33);
  EXPECT_EQ(e.size, 1);
  EXPECT_FALSE(search.FindNext(e));
}

TEST(Directory, CurrentDirectoryAndDrives) {
  test::TempDir dir;
  // Read back from the system, which gives the path with links resolved, so the comparisons hold
  // even if the temporary directory is reached through a link.
  const std::string root = fs::current_path().string();
  fs::create_directories("Start/Shows");
  EXPECT_EQ(platform::CurrentDirectory(), root);
  EXPECT_TRUE(platform::ChangeDirectory("start"));  // without case
  EXPECT_EQ(platform::CurrentDirectory(), root + "/Start");
  EXPECT_FALSE(platform::ChangeDirectory("Nowhere"));
  EXPECT_EQ(platform::CurrentDirectory(), root + "/Start");

  // Sets the directory that drive 2 starts in and has as its root; drive 3 is rooted at "/".
  platform::ResetDrives(root + "/Start");
  EXPECT_EQ(platform::StartDirectory(), root + "/Start");
  EXPECT_EQ(platform::DriveDirectory(1), platform::DriveRoot(1));
  EXPECT_EQ(platform::DriveDirectory(2), root + "/Start");
  EXPECT_EQ(platform::DriveDirectory(3), "/");
  EXPECT_EQ(platform::DriveRoot(3), "/");

  // Each drive keeps its own directory; a relative path goes on from it.
  platform::SetDriveDirectory(2, "shows");
  // An absolute path replaces the drive's directory, whereas "shows" above went on from Start and
  // found Shows without case.
  platform::SetDriveDirectory(3, "/tmp");
  platform::SetDriveDirectory(3, "/no/such/place");  // refused, the old one stays
  EXPECT_EQ(platform::DriveDirectory(2), root + "/Start/Shows");
  EXPECT_EQ(platform::DriveDirectory(3), fs::canonical("/tmp").string());
  EXPECT_EQ(platform::DriveRoot(2), root + "/Start");
  EXPECT_EQ(platform::CurrentDirectory(), root + "/Start");  // drives do not move the current directory

  // Drive 0 is the current directory itself.
  platform::SetDriveDirectory(0, root);
  EXPECT_EQ(platform::DriveDirectory(0), root);
  EXPECT_EQ(platform::CurrentDirectory(), root);
  // The drive table is kept outside this test, so the directories set above are cleared from it.
  platform::ResetDrives(root);

  EXPECT_EQ(platform::JoinPath("/home/show", "A.MOD"), "/home/show/A.MOD");
  EXPECT_EQ(platform::JoinPath("/", "A.MOD"), "/A.MOD");
  // An empty directory adds no slash; "/A.MOD" would point to the root instead of the current
  // directory.
  EXPECT_EQ(platform::JoinPath("", "A.MOD"), "A.MOD");
}

}  // namespace
