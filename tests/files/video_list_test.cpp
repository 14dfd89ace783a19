// The working video list's transactions: a list made where there is none,
// damaged pairs read as the entries really there, appending, rewriting, and
// saved lists loaded into and saved from the working list.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "files/video_list.h"
#include "platform/cp437.h"
#include "support/headless_fixture.h"
#include "support/video_lists.h"

namespace {

using files::VideoEntry;
using test::ListEntry;

// Names and play times all differ, so the tests can tell from either one which record they read.
// The third argument is the play time, the field the extreme values below go through.
std::vector<VideoEntry> ThreeEntries() {
  return {ListEntry("Eins", 1, 1000, 20), ListEntry("Zwei", 2, 500, 40), ListEntry("Drei", 3, 2000, 60)};
}

// Three starting states lead to one result: neither file there, only the index, only the data
// file. The first read must supply whatever half is absent and report 0.
TEST(VideoList, AMissingWorkingListIsMadeEmptyByTheFirstTransaction) {
  for (const char* present : {"", "NoName.Idx", "noname.vid"}) {
    // A fresh directory for each case, so that files made in one round cannot stand in for the
    // missing ones in the next.
    test::TempDir dir;
    if (std::string(present) == "NoName.Idx") test::WriteFile(present, test::CountFile(0));
    if (std::string(present) == "noname.vid") test::WriteFile(present, {});
    EXPECT_EQ(files::ReadWorkingCount(), 0) << present;
    EXPECT_EQ(test::ReadFile("NoName.Idx"), test::CountFile(0)) << present;
    EXPECT_TRUE(test::ReadFile(files::kWorkingListFile).empty()) << present;
    // Exactly two entries: the lower-case noname.vid has to be used as it is. A second NoName.Vid
    // made beside it would give three.
    EXPECT_EQ(std::distance(test::fs::directory_iterator("."), test::fs::directory_iterator()), 2) << present;
  }
}

// One damaged pair: the count its index claims, the records its data file holds, and the count a
// reader must report.
struct Damage {
  const char* what;
  int16_t count;
  size_t entries_held;
  // The smaller of the claimed and the held number, with a negative claim taken as 0: 30000
  // claimed over 3 held gives 3, and -1 over 3 held gives 0.
  int16_t readable;
};

TEST(VideoList, ADamagedPairReadsAsTheEntriesReallyThere) {
  const Damage cases[] = {
      {"count -1", -1, 3, 0},
      {"count 30000", 30000, 3, 3},
      {".Vid shorter than its .Idx", 3, 2, 2},
      {"count -32768", -32768, 1, 0},
  };
  for (const Damage& c : cases) {
    test::TempDir dir;
    std::vector<VideoEntry> held = ThreeEntries();
    held.resize(c.entries_held);
    test::WriteFile("NoName.Vid", test::EntryFile(held));
    test::WriteFile("NoName.Idx", test::CountFile(c.count));
    EXPECT_EQ(files::ReadWorkingCount(), c.readable) << c.what;
    std::vector<std::string> expected = test::EntryNames(held);
    // Cuts the expected names to the readable part. For a count of -1 three records are held but
    // no name is expected; readable is never negative, so the cast is exact.
    expected.resize(size_t(c.readable));
    EXPECT_EQ(test::EntryNames(files::ReadWorkingList()), expected) << c.what;
    // Adding goes on after what is there, and the count is true again.
    ASSERT_TRUE(files::AppendWorkingEntry(ListEntry("Neu", 9, 3000, 80))) << c.what;
    // The new count builds on the readable number, not on the stored one: 30000 over three records
    // becomes 4, not 30001. With a stored -1 it becomes 1, so the new entry takes the first
    // record's place although three records were held.
    EXPECT_EQ(test::CountOf("NoName.Idx"), c.readable + 1) << c.what;
    EXPECT_EQ(files::ReadWorkingList().back().Name, "Neu") << c.what;
  }
}

TEST(VideoList, ATruncatedLastRecordIsNoEntry) {
  test::TempDir dir;
  std::vector<uint8_t> vid = test::EntryFile(ThreeEntries());
  // One byte less than three whole records. The index still says 3, but only two records can be
  // read in full, so "Drei" has to drop out rather than come back with a missing byte.
  vid.resize(vid.size() - 1);
  test::WriteFile("NoName.Vid", vid);
  test::WriteFile("NoName.Idx", test::CountFile(3));
  EXPECT_EQ(test::EntryNames(files::ReadWorkingList()), (std::vector<std::string>{"Eins", "Zwei"}));
}

// A name's length byte of 255 claims the whole text field; play times of
// 0 and 65535 are read as they stand.
TEST(VideoList, ExtremeFieldsAreReadAsTheyStand) {
  test::TempDir dir;
  VideoEntry long_name = ListEntry(std::string(255, 'N'), 1, 0, 20);
  // 65535 fills all 16 bits; read through a signed 16-bit value it would come back as -1.
  VideoEntry long_play = ListEntry("Lang", 2, 65535, 40);
  test::WriteList("NoName", {long_name, long_play});
  const std::vector<VideoEntry> read = files::ReadWorkingList();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Name, std::string(255, 'N'));
  EXPECT_EQ(read[0].PlayTime, 0);
  EXPECT_EQ(read[1].PlayTime, 65535);
}

TEST(VideoList, AppendingPutsTheEntryAfterTheLastAndCountsIt) {
  test::TempDir dir;
  test::WriteList("NoName", ThreeEntries());
  // The files are examined directly afterwards, not through ReadWorkingList, so the index and the
  // data must each have been brought up to date.
  ASSERT_TRUE(files::AppendWorkingEntry(ListEntry("Vier", 4, 3000, 80)));
  EXPECT_EQ(test::CountOf("NoName.Idx"), 4);
  EXPECT_EQ(test::EntryNames(test::EntriesOf("NoName.Vid")), (std::vector<std::string>{"Eins", "Zwei", "Drei", "Vier"}));
}

TEST(VideoList, AFullListTakesNoMoreEntries) {
  test::TempDir dir;
  test::WriteFile("NoName.Idx", test::CountFile(files::kMaxListEntries));
  // Holds one record more than the limit, so the full count is backed by real data. With a shorter
  // file the readable count would fall below the limit and the entry would be accepted.
  std::vector<uint8_t> vid(size_t(files::kMaxListEntries + 1) * files::kVideoEntryBytes, 0);
  test::WriteFile("NoName.Vid", vid);
  EXPECT_FALSE(files::AppendWorkingEntry(ListEntry("Zuviel", 1, 3000, 20)));
  EXPECT_EQ(test::CountOf("NoName.Idx"), files::kMaxListEntries);
  // A refused append neither adds a record nor cuts the surplus one away.
  EXPECT_EQ(test::ReadFile("NoName.Vid").size(), vid.size());
}

TEST(VideoList, RewritingTheListLaysItOutAsTheRecordsSay) {
  test::TempDir dir;
  test::WriteList("NoName", ThreeEntries());
  // Shorter than the list it replaces and in another order. A third record left over from the old
  // list would make the data file differ from the expected bytes.
  const std::vector<VideoEntry> two{ListEntry("Zwei", 2, 500, 40), ListEntry("Eins", 1, 1000, 20)};
  files::WriteWorkingList(two);
  EXPECT_EQ(test::ReadFile("NoName.Vid"), test::EntryFile(two));
  EXPECT_EQ(test::ReadFile("NoName.Idx"), test::CountFile(2));
  files::CreateEmptyWorkingList();
  EXPECT_TRUE(test::ReadFile("NoName.Vid").empty());
  EXPECT_EQ(test::ReadFile("NoName.Idx"), test::CountFile(0));
}

TEST(VideoList, ASavedListIsCopiedInWholeAndOutByteForByte) {
  test::TempDir dir;
  test::fs::create_directory("shows");
  // Bytes after a name's length are not significant, but a copy keeps them.
  std::vector<uint8_t> vid = test::EntryFile(ThreeEntries());
  // Byte 200 of the second record, far behind the four letters of "Zwei". A copy that decoded the
  // records and encoded them again could lose it, which the whole-file comparisons would show.
  vid[files::kVideoEntryBytes + 200] = 0xAB;
  test::WriteFile("shows/DEMO.Vid", vid);
  test::WriteFile("shows/DEMO.Idx", test::CountFile(3));
  const files::SavedPairResult loaded = files::LoadVideoListFile("shows", "DEMO");
  ASSERT_TRUE(loaded.ok) << loaded.reason;
  EXPECT_EQ(loaded.count, 3);
  EXPECT_EQ(test::ReadFile("NoName.Vid"), vid);
  EXPECT_EQ(test::ReadFile("NoName.Idx"), test::CountFile(3));

  // Saved under a second name, so the bytes compared must have come through the working list and
  // cannot be the file loaded before.
  const files::SavedPairResult saved = files::SaveVideoListFile("shows", "COPY");
  ASSERT_TRUE(saved.ok) << saved.reason;
  EXPECT_EQ(test::ReadFile("shows/COPY.Vid"), vid);
  EXPECT_EQ(test::ReadFile("shows/COPY.Idx"), test::CountFile(3));
}

// The same kinds of damage that a working list is read through make a saved list fail as a whole.
// Nothing of it may reach the working list, not even the records that are intact.
TEST(VideoList, ADamagedSavedListIsRefusedAndTheWorkingListStays) {
  struct Case {
    int16_t count;
    size_t entries_held;
    const char* reason;
  };
  // A negative count is blamed on the index, a count beyond the data on the data file. Being one
  // record short, 4 claimed and 3 held, is refused just like 30000.
  for (const Case& c : {Case{-1, 3, "Indexdatei beschädigt !"}, Case{30000, 3, "Videodatei zu kurz !"},
                        Case{4, 3, "Videodatei zu kurz !"}}) {
    test::TempDir dir;
    // A single entry with a name that does not occur in DEMO, so even a partial load would show in
    // the names read at the end.
    test::WriteList("NoName", {ListEntry("Alt", 1, 3000, 20)});
    std::vector<VideoEntry> held = ThreeEntries();
    held.resize(c.entries_held);
    test::WriteFile("DEMO.Vid", test::EntryFile(held));
    test::WriteFile("DEMO.Idx", test::CountFile(c.count));
    const files::SavedPairResult loaded = files::LoadVideoListFile(".", "DEMO");
    EXPECT_FALSE(loaded.ok) << c.count;
    // Reasons come back in code page 437, so the expected text, with its umlaut, has to be
    // converted before comparing.
    EXPECT_EQ(loaded.reason, platform::Cp437(c.reason)) << c.count;
    EXPECT_EQ(test::EntryNames(files::ReadWorkingList()), std::vector<std::string>{"Alt"}) << c.count;
  }
}

}  // namespace
