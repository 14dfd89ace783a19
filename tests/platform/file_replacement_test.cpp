// Replacing files together: a committed set lands whole, an uncommitted one
// leaves nothing, recovery finishes or drops what a dead run left, and a
// commit record can move nothing but the temporaries of its own set.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/file_replacement.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplacedFile;

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

void PutBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::set<std::string> Entries(const fs::path& dir = ".") {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

int ErrorOf(const std::function<void()>& op) {
  try {
    op();
  } catch (const platform::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

TEST(FileReplacement, ACommittedSetLandsWholeAndAnAbandonedOneLeavesNothing) {
  test::TempDir dir;
  Put("A.MOD", "old A");
  Put("B.Idx", "old B");
  {
    platform::FileReplacement replacement;
    const std::string a = replacement.Add("a.mod");  // names without case
    const std::string b = replacement.Add("B.Idx");
    EXPECT_TRUE(platform::IsTemporaryName(a));
    EXPECT_NE(a, b);
    Put(a, "new A");
    Put(b, "new B");
    EXPECT_TRUE(replacement.Commit());
  }
  EXPECT_EQ(Text("A.MOD"), "new A");
  EXPECT_EQ(Text("B.Idx"), "new B");
  EXPECT_EQ(Entries(), (std::set<std::string>{"A.MOD", "B.Idx"}));

  {
    platform::FileReplacement replacement;
    Put(replacement.Add("A.MOD"), "newer A");
    replacement.Add("B.Idx");  // never written: nothing is committed
    platform::IoCheckingScope unchecked(false);
    EXPECT_FALSE(replacement.Commit());
    EXPECT_EQ(platform::IoResult(), platform::kErrFileNotFound);
  }
  EXPECT_EQ(Text("A.MOD"), "new A");
  EXPECT_EQ(Entries(), (std::set<std::string>{"A.MOD", "B.Idx"}));

  // A set lies in one directory.
  fs::create_directory("Sub");
  platform::FileReplacement split;
  split.Add("A.MOD");
  EXPECT_EQ(ErrorOf([&] { split.Add("Sub/B.Idx"); }), platform::kErrAccessDenied);
}

TEST(FileReplacement, RecoveryFinishesACommittedSetAndDropsEverythingElse) {
  const std::string temp_a = ".~A.MOD.4711.1", temp_b = ".~B.Idx.4711.2";
  const std::vector<uint8_t> record = platform::EncodeCommitRecord({{temp_a, "A.MOD"}, {temp_b, "B.Idx"}});
  std::vector<uint8_t> flipped = record;
  flipped[12] ^= 0x20;
  const std::vector<uint8_t> cut(record.begin(), record.end() - 5);

  struct Case {
    const char* what;
    std::vector<uint8_t> record;  // empty: none
    bool a_moved, b_moved;        // the run ended after moving these
    bool finished;                // the new contents are expected
  } cases[] = {
      {"committed, nothing moved yet", record, false, false, true},
      {"committed, one moved", record, true, false, true},
      {"committed, both moved, record left", record, true, true, true},
      {"no record: the run died before its commit", {}, false, false, false},
      {"record cut short", cut, false, false, false},
      {"record damaged", flipped, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    Put("A.MOD", c.a_moved ? "new A" : "old A");
    Put("B.Idx", c.b_moved ? "new B" : "old B");
    if (!c.a_moved) Put(temp_a, "new A");
    if (!c.b_moved) Put(temp_b, "new B");
    if (!c.record.empty()) PutBytes(platform::kCommitRecordName, c.record);
    // The user's own files that merely look alike stay.
    const std::set<std::string> own{".~notes", ".~A.MOD.x.1", ".~.1.2", "A.MOD.1.2", "~A.MOD.1.2", ".~B.Idx.1.2.bak"};
    for (const std::string& name : own) Put(name, "mine");
    fs::create_directory(".~Dir.1.2");

    EXPECT_TRUE(platform::FinishReplacements(""));
    EXPECT_EQ(Text("A.MOD"), c.finished ? "new A" : "old A");
    EXPECT_EQ(Text("B.Idx"), c.finished ? "new B" : "old B");
    std::set<std::string> expected = own;
    expected.insert({"A.MOD", "B.Idx", ".~Dir.1.2"});
    EXPECT_EQ(Entries(), expected);
  }
}

TEST(FileReplacement, ARecordMovesNothingButTheTemporariesOfItsOwnSet) {
  const std::vector<ReplacedFile> good{{".~a.mod.12.3", "A.MOD"}, {".~Show.Idx.12.4", "Show.Idx"}};
  EXPECT_EQ(platform::DecodeCommitRecord(platform::EncodeCommitRecord(good)), good);

  const std::vector<ReplacedFile> hostile[] = {
      {{"../.~x.1.2", "x"}},             // a temporary elsewhere
      {{".~x.1.2", "../x"}},             // a target elsewhere
      {{".~passwd.1.2", "/etc/passwd"}},
      {{".~A.MOD.1.2", "B.Idx"}},        // another target's temporary
      {{"A.MOD", "B.MOD"}},              // no temporary of ours
      {{".~.~A.MOD.1.2.3.4", ".~A.MOD.1.2"}},  // onto a temporary
      {{".~..1.2", ".."}},
      {{std::string(".~") + platform::kCommitRecordName + ".1.2", platform::kCommitRecordName}},
      {},
  };
  for (const auto& set : hostile) EXPECT_EQ(platform::DecodeCommitRecord(platform::EncodeCommitRecord(set)), std::nullopt);

  std::vector<uint8_t> longer = platform::EncodeCommitRecord(good);
  longer.insert(longer.end() - 4, 0);
  EXPECT_EQ(platform::DecodeCommitRecord(longer), std::nullopt);

  // A hostile record is dropped, and what it names outside stays.
  test::TempDir dir;
  fs::create_directory("Show");
  Put("victim", "keep");
  Put(".~x.1.2", "bad");
  PutBytes("Show/" + std::string(platform::kCommitRecordName), platform::EncodeCommitRecord({{"../.~x.1.2", "../victim"}}));
  EXPECT_TRUE(platform::FinishReplacements("Show"));
  EXPECT_EQ(Text("victim"), "keep");
  EXPECT_TRUE(fs::exists(".~x.1.2"));
  EXPECT_TRUE(Entries("Show").empty());
}

// A file of records made anew: the record after zeros, the old spelling
// kept, a protected file left alone; failures name the file the user knows,
// not its temporary.
TEST(FileReplacement, AWholeRecordFileIsMadeAnewInOneStep) {
  test::TempDir dir;
  Put("licht.sup", std::string(60, 'x'));
  const std::vector<uint8_t> record{1, 2, 3};
  platform::WriteNewRecordFile("LICHT.SUP", 1, record);
  EXPECT_EQ(Entries(), (std::set<std::string>{"licht.sup"}));
  EXPECT_EQ(Text("licht.sup"), std::string(3, '\0') + "\x01\x02\x03");

  Put("USRPAL.PAL", "mine");
  fs::permissions("USRPAL.PAL", fs::perms::owner_read);
  try {
    platform::WriteNewRecordFile("USRPAL.PAL", 1, record);
    ADD_FAILURE() << "a protected file was replaced";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.code(), platform::kErrAccessDenied);
    EXPECT_EQ(e.detail(), "USRPAL.PAL: create");
  }
  EXPECT_EQ(Text("USRPAL.PAL"), "mine");
  EXPECT_EQ(Entries(), (std::set<std::string>{"licht.sup", "USRPAL.PAL"}));

  for (const auto& [name, reported] : std::vector<std::pair<std::string, std::string>>{
           {".~LICHT.SUP.12.3", "LICHT.SUP"}, {"/show/.~A.MOD.1.2", "/show/A.MOD"}, {"LICHT.SUP", "LICHT.SUP"},
           {".~notes", ".~notes"}})
    EXPECT_EQ(platform::ReportedFileName(name), reported);
}

// A record that names a directory as its target cannot be finished: it is
// dropped with one line that names it, and the directory stays.
TEST(FileReplacement, ARecordOntoADirectoryIsDroppedWithOneLine) {
  test::TempDir dir;
  fs::create_directory("Show.MOD");
  Put("Show.MOD/inside", "keep");
  Put(".~Show.MOD.4711.1", "new");
  Put(".~Show.Idx.4711.2", "new count");
  Put("Show.Idx", "old count");
  PutBytes(platform::kCommitRecordName,
           platform::EncodeCommitRecord({{".~Show.Idx.4711.2", "Show.Idx"}, {".~Show.MOD.4711.1", "Show.MOD"}}));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(platform::FinishReplacements(""));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "orvalux: dropped the unfinished replacement " + fs::current_path().string() + "/" +
                      platform::kCommitRecordName + ": its target Show.MOD is a directory\n");
  EXPECT_EQ(Entries(), (std::set<std::string>{"Show.MOD", "Show.Idx"}));
  EXPECT_EQ(Text("Show.Idx"), "old count");
  EXPECT_EQ(Text("Show.MOD/inside"), "keep");
}

// Within one run the lock is shared: a replacement inside a transaction
// that holds the directory goes ahead. Another run meets it and is told
// which file it wanted.
TEST(FileReplacement, ARunSharesItsLockAndAnotherRunMeetsIt) {
  test::TempDir dir;
  const platform::DirectoryLock transaction("A.MOD");
  ASSERT_TRUE(transaction.held());
  {
    platform::FileReplacement inner;
    Put(inner.Add("A.MOD"), "new A");
    EXPECT_TRUE(inner.Commit());
  }
  EXPECT_EQ(Text("A.MOD"), "new A");
  const pid_t child = fork();
  if (child == 0) {
    try {
      platform::FileReplacement other;
      other.Add("B.Idx");
    } catch (const platform::FileInUse& busy) {
      _exit(busy.file() == "B.Idx" && busy.detail() == "B.Idx: in use by another running copy" ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Entries(), (std::set<std::string>{"A.MOD"}));
}

TEST(FileReplacement, ADirectoryAnotherRunWorksInIsLeftToIt) {
  test::TempDir dir;
  platform::FileReplacement replacement;
  const std::string temporary = replacement.Add("A.MOD");
  Put(temporary, "new A");
  // Another run recovers the directory meanwhile: it waits, then leaves it.
  const pid_t child = fork();
  if (child == 0) _exit(platform::FinishReplacements("") ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(temporary));
  EXPECT_TRUE(replacement.Commit());
  EXPECT_EQ(Text("A.MOD"), "new A");
}

}  // namespace
