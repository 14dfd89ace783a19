#include "files/video_list.h"

#include <algorithm>

#include "files/count_file.h"
#include "platform/record_file.h"

namespace files {
namespace {

void CreateEmptyEntries() {
  platform::RecordFile file;
  file.Assign(kWorkingListFile);
  file.Rewrite(kVideoEntryBytes);
  file.Close();
}

// Entries "NoName.Vid" holds beyond its hand-over slot.
int32_t EntriesHeld() { return platform::DataRecordsIn(kWorkingListFile, kVideoEntryBytes); }

}  // namespace

void EnsureWorkingList() {
  if (!platform::FileExists(kWorkingListIndexFile)) WriteCountFile(kWorkingListIndexFile, 0);
  if (!platform::FileExists(kWorkingListFile)) CreateEmptyEntries();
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
  WriteCountFile(kWorkingListIndexFile, count);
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

void WriteWorkingList(const std::vector<VideoEntry>& entries) {
  const int16_t count = int16_t(std::min<size_t>(entries.size(), size_t(kMaxListEntries)));
  platform::RecordFile file;
  file.Assign(kWorkingListFile);
  file.Rewrite(kVideoEntryBytes);
  file.Write(VideoEntryBytes{});
  for (int k = 1; k <= count; ++k) file.Write(EncodeVideoEntry(entries[size_t(k - 1)]));
  file.Close();
  WriteCountFile(kWorkingListIndexFile, count);
}

void CreateEmptyWorkingList() {
  WriteCountFile(kWorkingListIndexFile, 0);
  CreateEmptyEntries();
}

bool AppendWorkingEntry(const VideoEntry& entry) {
  const int16_t count = ReadWorkingCount();
  if (count == kMaxListEntries) return false;
  // The entry goes in before the count that makes it part of the list.
  platform::WriteRecordAt(kWorkingListFile, count + 1, EncodeVideoEntry(entry), false);
  WriteCountFile(kWorkingListIndexFile, int16_t(count + 1));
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
