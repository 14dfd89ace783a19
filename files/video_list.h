#pragma once
// The video-list files and the transactions on them: the working list
// "NoName.Vid" (entries from record 1, record 0 the slot through which the
// recorder hands one entry to the takt player) with its count file
// "NoName.Idx", and saved lists (name + ".Vid" with name + ".Idx").

#include <cstdint>
#include <string>
#include <vector>

#include "files/saved_pair.h"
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

// Saved lists: pairs of a list and its count, loaded into the working list
// and saved from it whole (files/saved_pair.h).
inline constexpr RecordPair kVideoListPair{kVideoListFiles, kVideoEntryBytes, kWorkingListFile,
                                           kWorkingListIndexFile, "Videodatei zu kurz !"};
SavedPairResult LoadVideoListFile(const std::string& dir, const std::string& name);
SavedPairResult SaveVideoListFile(const std::string& dir, const std::string& name);

}  // namespace files
