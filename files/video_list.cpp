#include "files/video_list.h"

#include <algorithm>

#include "files/count_file.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/record_file.h"

namespace files {
namespace {

void CreateEmptyEntries() {
  platform::RecordFile file;
  file.Assign(kWorkingListFile);
  file.Rewrite(kVideoEntryBytes);
  file.Close();
}

void WriteCount(const std::string& file_name, int16_t count) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Rewrite(kCountRecordBytes);
  file.Write(CountBytes{});
  file.Write(EncodeCount(count));
  file.Close();
}

// Entries "NoName.Vid" holds beyond its hand-over slot.
int32_t EntriesHeld() {
  platform::RecordFile file;
  file.Assign(kWorkingListFile);
  file.Reset(kVideoEntryBytes);
  const int32_t records = file.FileSize();
  file.Close();
  return std::max<int32_t>(0, records - 1);
}

// Record 1 of a count file, or -1 when the file is too short to hold it.
int32_t ReadCountOf(const std::string& file_name) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Reset(kCountRecordBytes);
  if (file.FileSize() < 2) return -1;
  file.Seek(1);
  CountBytes b{};
  file.Read(b);
  file.Close();
  return DecodeCount(b);
}

// Records 1..count as they lie in the file, or none when it holds fewer.
bool ReadEntryRecords(const std::string& file_name, int16_t count, std::vector<VideoEntryBytes>& records) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Reset(kVideoEntryBytes);
  if (std::max<int32_t>(0, file.FileSize() - 1) < count) return false;
  records.assign(size_t(count), VideoEntryBytes{});
  for (int k = 1; k <= count; ++k) {
    file.Seek(k);
    file.Read(records[size_t(k - 1)]);
  }
  file.Close();
  return true;
}

void WriteEntryRecords(const std::string& file_name, const std::vector<VideoEntryBytes>& records) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Rewrite(kVideoEntryBytes);
  file.Write(VideoEntryBytes{});
  for (const VideoEntryBytes& r : records) file.Write(r);
  file.Close();
}

ListResult Refused(const char* reason_utf8) {
  ListResult result;
  result.reason = platform::Cp437(reason_utf8);
  return result;
}

}  // namespace

void EnsureWorkingList() {
  if (!platform::FileExists(kWorkingListIndexFile)) WriteCount(kWorkingListIndexFile, 0);
  if (!platform::FileExists(kWorkingListFile)) CreateEmptyEntries();
}

int16_t ReadWorkingCount() {
  EnsureWorkingList();
  CountBytes b{};
  platform::ReadRecordAt(kWorkingListIndexFile, 1, b);
  const int32_t count = DecodeCount(b);
  return int16_t(std::clamp<int32_t>(count, 0, EntriesHeld()));
}

void WriteWorkingCount(int16_t count) {
  EnsureWorkingList();
  WriteCount(kWorkingListIndexFile, count);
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
  WriteCount(kWorkingListIndexFile, count);
}

void CreateEmptyWorkingList() {
  WriteCount(kWorkingListIndexFile, 0);
  CreateEmptyEntries();
}

bool AppendWorkingEntry(const VideoEntry& entry) {
  const int16_t count = ReadWorkingCount();
  if (count == kMaxListEntries) return false;
  // The entry goes in before the count that makes it part of the list.
  platform::WriteRecordAt(kWorkingListFile, count + 1, EncodeVideoEntry(entry), false);
  WriteCount(kWorkingListIndexFile, int16_t(count + 1));
  return true;
}

ListResult LoadVideoListFile(const std::string& dir, const std::string& name) {
  const std::string base = platform::JoinPath(dir, name);
  const int32_t count = ReadCountOf(base + ".Idx");
  if (count < 0) return Refused("Indexdatei beschädigt !");
  std::vector<VideoEntryBytes> records;
  if (!ReadEntryRecords(base + ".Vid", int16_t(count), records)) return Refused("Videodatei zu kurz !");
  WriteEntryRecords(kWorkingListFile, records);
  WriteCount(kWorkingListIndexFile, int16_t(count));
  ListResult result;
  result.ok = true;
  result.count = int16_t(count);
  return result;
}

ListResult SaveVideoListFile(const std::string& dir, const std::string& name) {
  const std::string base = platform::JoinPath(dir, name);
  const int16_t count = ReadWorkingCount();
  std::vector<VideoEntryBytes> records;
  ReadEntryRecords(kWorkingListFile, count, records);
  WriteCount(base + ".Idx", count);
  WriteEntryRecords(base + ".Vid", records);
  ListResult result;
  result.ok = true;
  result.count = count;
  return result;
}

}  // namespace files
