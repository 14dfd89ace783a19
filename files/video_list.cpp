#include "files/video_list.h"

#include <algorithm>

#include "files/count_file.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"

namespace files {
namespace {

void CreateEmptyEntries(const std::string& file_name) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Rewrite(kVideoEntryBytes);
  file.Close();
}

// Entries "NoName.Vid" holds beyond its hand-over slot.
int32_t EntriesHeld() { return platform::DataRecordsIn(kWorkingListFile, kVideoEntryBytes); }

}  // namespace

void EnsureWorkingList() {
  if (!platform::FileExists(kWorkingListIndexFile)) ReplaceCountFile(kWorkingListIndexFile, 0);
  // An empty file cannot be torn.
  if (!platform::FileExists(kWorkingListFile)) CreateEmptyEntries(kWorkingListFile);
}

int16_t ReadWorkingCount() {
  EnsureWorkingList();
  platform::RecordFile file;
  file.Assign(kWorkingListIndexFile);
  file.Reset(kCountRecordBytes);
  int32_t count = 0;
  if (file.FileSize() >= 2) {
    CountBytes b{};
    file.Seek(1);
    file.Read(b);
    count = DecodeCount(b);
  }
  file.Close();
  return int16_t(std::clamp<int32_t>(count, 0, EntriesHeld()));
}

void WriteWorkingCount(int16_t count) {
  EnsureWorkingList();
  ReplaceCountFile(kWorkingListIndexFile, count);
}

std::vector<VideoEntry> ReadWorkingList() {
  const int16_t count = ReadWorkingCount();
  std::vector<VideoEntry> entries;
  entries.reserve(size_t(count));
  platform::RecordFile file;
  file.Assign(kWorkingListFile);
  file.Reset(kVideoEntryBytes);
  VideoEntryBytes b{};
  for (int k = 1; k <= count; ++k) {
    file.Seek(k);
    file.Read(b);
    entries.push_back(DecodeVideoEntry(b));
  }
  file.Close();
  return entries;
}

VideoEntry ReadWorkingEntry(int record) {
  EnsureWorkingList();
  VideoEntryBytes b{};
  platform::ReadRecordAt(kWorkingListFile, record, b);
  return DecodeVideoEntry(b);
}

void WriteWorkingEntry(int record, const VideoEntry& entry) {
  EnsureWorkingList();
  platform::WriteRecordAt(kWorkingListFile, record, EncodeVideoEntry(entry), false);
}

// The list and its count are replaced together: a run that dies meanwhile
// leaves the old list or the new one.
void WriteWorkingList(const std::vector<VideoEntry>& entries) {
  const int16_t count = int16_t(std::min<size_t>(entries.size(), size_t(kMaxListEntries)));
  platform::FileReplacement replacement;
  platform::RecordFile file;
  file.Assign(replacement.Add(kWorkingListFile));
  file.Rewrite(kVideoEntryBytes);
  file.Write(VideoEntryBytes{});
  for (int k = 1; k <= count; ++k) file.Write(EncodeVideoEntry(entries[size_t(k - 1)]));
  file.Close();
  WriteCountFile(replacement.Add(kWorkingListIndexFile), count);
  replacement.Commit();
}

void CreateEmptyWorkingList() {
  platform::FileReplacement replacement;
  WriteCountFile(replacement.Add(kWorkingListIndexFile), 0);
  CreateEmptyEntries(replacement.Add(kWorkingListFile));
  replacement.Commit();
}

// A long list is not copied for one more entry: the entry goes in, through
// to the disk, before the count that makes it part of the list, and a run
// that dies between them leaves the old list with a record beyond its count.
// Two running copies take turns.
bool AppendWorkingEntry(const VideoEntry& entry) {
  const platform::DirectoryLock lock(kWorkingListFile);
  const int16_t count = ReadWorkingCount();
  if (count == kMaxListEntries) return false;
  platform::WriteSyncedRecordAt(kWorkingListFile, count + 1, EncodeVideoEntry(entry));
  ReplaceCountFile(kWorkingListIndexFile, int16_t(count + 1));
  return true;
}

SavedPairResult LoadVideoListFile(const std::string& dir, const std::string& name) {
  EnsureWorkingList();
  return LoadSavedPair(kVideoListPair, dir, name);
}

SavedPairResult SaveVideoListFile(const std::string& dir, const std::string& name) {
  EnsureWorkingList();
  return SaveWorkingPair(kVideoListPair, dir, name);
}

}  // namespace files
