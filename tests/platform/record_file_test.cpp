// Typed record files: positioning, padding, whole-record sizes, the error
// codes of failed operations, unchecked mode, and names without case.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "platform/run_error.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::RecordFile;
using Record = std::array<uint8_t, 2>;

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// The code and detail of the run-time error that op raises, 0 when none.
int ErrorOf(const std::function<void()>& op, std::string* detail = nullptr) {
  try {
    op();
  } catch (const platform::RuntimeError& e) {
    if (detail) *detail = e.detail();
    return e.code();
  }
  return 0;
}

TEST(RecordFile, WritesPadReadsMoveAndSizeCountsWholeRecords) {
  test::TempDir dir;
  RecordFile f;
  f.Assign("Data.Dat");
  f.Rewrite(2);
  f.Seek(2);  // beyond the end: the gap becomes zeros
  f.Write(Record{0x34, 0x12});
  f.Write(Record{0x78, 0x56});  // the write moved on to record 3
  EXPECT_EQ(f.FileSize(), 4);
  f.Close();
  EXPECT_EQ(Bytes("Data.Dat"), (std::vector<uint8_t>{0, 0, 0, 0, 0x34, 0x12, 0x78, 0x56}));

  // A trailing partial record does not count.
  Put("Odd.Dat", "abcde");
  f.Assign("Odd.Dat");
  f.Reset(2);
  EXPECT_EQ(f.FileSize(), 2);
  f.Seek(1);
  Record r{};
  f.Read(r);
  EXPECT_EQ(r, (Record{'c', 'd'}));
  f.Write(Record{'X', 'Y'});  // the read moved on to record 2
  f.Close();
  EXPECT_EQ(Bytes("Odd.Dat"), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'X', 'Y'}));

  // Rewrite truncates.
  f.Assign("Odd.Dat");
  f.Rewrite(2);
  f.Close();
  EXPECT_EQ(fs::file_size("Odd.Dat"), 0u);
}

TEST(RecordFile, FailuresRaiseTheirRunTimeErrors) {
  test::TempDir dir;
  Put("Short.Dat", "abc");
  Put("Locked.Dat", "abcd");
  fs::permissions("Locked.Dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory("Folder");

  struct Case {
    const char* what;
    std::function<void(RecordFile&)> op;
    int code;
  };
  const std::vector<Case> cases = {
      {"missing file", [](RecordFile& f) { f.Assign("Nope.Dat"); f.Reset(2); }, 2},
      {"missing directory", [](RecordFile& f) { f.Assign("NoDir/Nope.Dat"); f.Reset(2); }, 3},
      {"create in missing directory", [](RecordFile& f) { f.Assign("NoDir/New.Dat"); f.Rewrite(2); }, 3},
      {"open a directory", [](RecordFile& f) { f.Assign("Folder"); f.Reset(2); }, 5},
      {"read past the end", [](RecordFile& f) { f.Assign("Short.Dat"); f.Reset(2); f.Seek(5); Record r{}; f.Read(r); }, 100},
      {"read a partial record", [](RecordFile& f) { f.Assign("Short.Dat"); f.Reset(2); f.Seek(1); Record r{}; f.Read(r); }, 100},
      {"write to a read-only file", [](RecordFile& f) { f.Assign("Locked.Dat"); f.Reset(2); f.Write(Record{}); }, 5},
      {"truncate a read-only file", [](RecordFile& f) { f.Assign("Locked.Dat"); f.Rewrite(2); }, 5},
      {"write on a full disk", [](RecordFile& f) { f.Assign("/dev/full"); f.Reset(2); f.Write(Record{}); }, 101},
      {"read before open", [](RecordFile& f) { f.Assign("Short.Dat"); Record r{}; f.Read(r); }, 103},
      {"close twice", [](RecordFile& f) { f.Assign("Short.Dat"); f.Reset(2); f.Close(); f.Close(); }, 103},
  };
  for (const Case& c : cases) {
    RecordFile f;
    EXPECT_EQ(ErrorOf([&] { c.op(f); }), c.code) << c.what;
  }

  // A read-only file still opens, for reading.
  RecordFile f;
  f.Assign("Locked.Dat");
  f.Reset(2);
  Record r{};
  f.Read(r);
  EXPECT_EQ(r, (Record{'a', 'b'}));

  std::string detail;
  ErrorOf([] { RecordFile g; g.Assign("Index.Dat"); g.Reset(2); }, &detail);
  EXPECT_EQ(detail, "Index.Dat: open");
}

TEST(RecordFile, UncheckedFailuresAreStoredAndTheFileGoesOn) {
  test::TempDir dir;
  Put("Short.Dat", "abcd");
  platform::SetIoChecking(false);
  RecordFile f;
  f.Assign("Nope.Dat");
  f.Reset(2);
  EXPECT_FALSE(f.is_open());
  f.Seek(1);  // not open either: the first failure is the one kept
  EXPECT_EQ(platform::IoResult(), 2);
  EXPECT_EQ(platform::IoResult(), 0);  // taken

  f.Assign("Short.Dat");
  f.Reset(2);
  Record r{};
  f.Seek(9);
  f.Read(r);
  EXPECT_EQ(platform::IoResult(), 100);
  f.Seek(1);
  f.Read(r);
  EXPECT_EQ(platform::IoResult(), 0);
  EXPECT_EQ(r, (Record{'c', 'd'}));
  f.Close();
  platform::SetIoChecking(true);
}

TEST(RecordFile, NamesMatchWithoutCase) {
  test::TempDir dir;
  fs::create_directory("Shows");
  Put("Shows/NONAME.VID", "abcd");

  RecordFile f;
  f.Assign("shows/NoName.Vid");
  f.Reset(2);
  f.Seek(1);
  Record r{};
  f.Read(r);
  EXPECT_EQ(r, (Record{'c', 'd'}));
  f.Close();
  EXPECT_TRUE(platform::FileExists("SHOWS/noname.vid"));
  EXPECT_FALSE(platform::FileExists("Shows"));  // a directory is no file
  EXPECT_EQ(platform::ResolveFileName("shows/noname.vid"), "Shows/NONAME.VID");
  EXPECT_EQ(platform::ResolveFileName("shows/New.Vid"), "Shows/New.Vid");

  // Creating reuses the existing spelling instead of adding a second file.
  f.Assign("Shows/noname.vid");
  f.Rewrite(2);
  f.Write(Record{'x', 'y'});
  f.Close();
  EXPECT_EQ(std::distance(fs::directory_iterator("Shows"), fs::directory_iterator()), 1);
  EXPECT_EQ(Bytes("Shows/NONAME.VID"), (std::vector<uint8_t>{'x', 'y'}));

  // Names are code page 437: 0x81 is "ü" on disk, and "Ü" (0x9a) matches it.
  f.Assign("Gr\x81n.Dat");
  f.Rewrite(2);
  f.Close();
  EXPECT_TRUE(fs::exists(u8"Grün.Dat"));
  EXPECT_TRUE(platform::FileExists("GR\x9aN.DAT"));
}

}  // namespace
