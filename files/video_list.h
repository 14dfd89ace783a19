#pragma once
// The video-list files and the transactions on them: the working list
// "NoName.Vid" (entries from record 1, record 0 the slot through which the
// recorder hands one entry to the takt player) with its count file
// "NoName.Idx", and saved lists (name + ".Vid" with name + ".Idx").

#include <cstdint>
#include <string>
#include <vector>

#include "files/video_entry.h"

namespace files {

inline constexpr const char* kWorkingListIndexFile = "NoName.Idx";
inline constexpr const char* kWorkingListFile = "NoName.Vid";
inline constexpr int kHandOverEntry = 0;
inline constexpr int16_t kMaxListEntries = INT16_MAX;

// Every transaction on the working list first makes an empty one (count 0,
// an empty ".Vid") of whichever of the two files is missing, so a fresh show
// directory has a list to play, insert into and add to.
void EnsureWorkingList();

// The number of entries of the working list: the count of "NoName.Idx", but
// never below 0 nor beyond the entries "NoName.Vid" holds, so a damaged pair
// reads as the entries that are really there.
int16_t ReadWorkingCount();
void WriteWorkingCount(int16_t count);
// Entries 1..ReadWorkingCount() in playing order.
std::vector<VideoEntry> ReadWorkingList();
// One record of "NoName.Vid" (checked), the hand-over slot included.
VideoEntry ReadWorkingEntry(int record);
void WriteWorkingEntry(int record, const VideoEntry& entry);
// "NoName.Vid" anew with the entries at records 1..n, and n to the count.
void WriteWorkingList(const std::vector<VideoEntry>& entries);
// A new empty list: count 0 and an empty "NoName.Vid".
void CreateEmptyWorkingList();
// Puts the entry after the last one and raises the count; false (nothing
// written) when the list cannot count one more.
bool AppendWorkingEntry(const VideoEntry& entry);

// Saved lists. These check before they write and replace a pair only whole,
// so a damaged list or a full disk leaves every file as it was; they report
// instead of ending the program.
struct ListResult {
  bool ok = false;
  std::string reason;  // code page 437, for a message box
  int16_t count = 0;   // the loaded or saved count
};
// The saved pair dir/name + ".Idx" / ".Vid" into the working list.
ListResult LoadVideoListFile(const std::string& dir, const std::string& name);
// The working list out to dir/name + ".Idx" / ".Vid".
ListResult SaveVideoListFile(const std::string& dir, const std::string& name);

}  // namespace files
