#pragma once
// Replacing files together, the way databases commit: whenever the program
// dies, a set of files in one directory holds all its old contents or all
// its new ones, and no temporary file stays behind.
//
// The new contents go to temporary files beside their targets. Commit syncs
// them, writes and syncs a commit record that names the set, moves the
// temporaries into place, syncs the directory and removes the record.
// Recovery, at start-up in the show directory and before any replacement in
// a directory, finishes a set whose record is whole and removes the
// temporaries of sets that never got one. While a set is replaced or
// recovered, the directory is locked against other runs of the program (and
// against a second replacement or recovery of this run: do not nest them).
//
// A loader calls FinishReplacements on the directory of a saved set before
// it reads the set.
//
// Failures follow I/O checking as record files do: checked, they end the
// program with the run-time error; unchecked, the code waits in IoResult.
//
//   platform::FileReplacement replacement;
//   RecordFile list;
//   list.Assign(replacement.Add(dir + "/SHOW.Vid"));  // then write it whole
//   ...
//   replacement.Commit();

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class FileReplacement {
 public:
  FileReplacement() = default;
  // A set that was not committed leaves nothing behind.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The name (code page 437, as a record file takes it) of a new temporary
  // file beside the target, for the target's new contents. All targets of
  // a set lie in one directory; the first call recovers and locks it.
  // Empty after a failure.
  std::string Add(const std::string& target_cp437);
  // Moves every temporary onto its target as one step. False after a
  // failure; when the record was written before it, the next recovery
  // finishes the set.
  bool Commit();

 private:
  struct Entry {
    std::string temporary_cp437, target_cp437;
  };
  bool Fail(int code, const std::string& detail_utf8);

  std::vector<Entry> entries_;
  std::string dir_utf8_;
  int dir_fd_ = -1;  // open and locked from the first Add on
  bool failed_ = false;
  bool committed_ = false;  // the record is written: the temporaries belong to recovery
};

// Finishes or clears what an interrupted replacement left in the directory
// (code page 437; empty: the current directory). A directory that another
// run of the program is working in is left to it. False after a failure.
bool FinishReplacements(const std::string& dir_cp437);

// One file of a set, as its directory spells the names.
struct ReplacedFile {
  std::string temporary, target;
  bool operator==(const ReplacedFile&) const = default;
};

// The commit record, encoded and checked in this one place. Decoding gives
// nothing for a record that is damaged or cut short, or that names anything
// but temporary files of this program beside their own targets.
std::vector<uint8_t> EncodeCommitRecord(const std::vector<ReplacedFile>& set);
std::optional<std::vector<ReplacedFile>> DecodeCommitRecord(std::span<const uint8_t> bytes);

// The record's name in the directory of its set, and whether a name is one
// of this program's temporary files (".~" + target + "." + run + "." + number).
inline constexpr char kCommitRecordName[] = ".~orvalux.commit";
bool IsTemporaryName(const std::string& name);

}  // namespace platform
