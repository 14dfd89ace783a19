#pragma once
// Replacing files together, the way databases commit: whenever the program
// dies, a set of files in one directory holds all its old contents or all
// its new ones, and no temporary file stays behind.
//
// The new contents go to temporary files beside their targets. Commit syncs
// them, writes and syncs a commit record that names the set, moves the
// temporaries into place, syncs the directory and removes the record.
// Recovery, at start-up in the show directory and whenever this run first
// locks a directory, finishes a set whose record is whole and fits, and
// removes the temporaries of sets that never got one. While a set is
// replaced or recovered, the directory is locked against other runs of the
// program; replacements and transactions of this run in one directory share
// its lock, so they may nest.
//
// Failures follow I/O checking as record files do: checked, they end the
// program with the run-time error; unchecked, the code waits in IoResult. A
// directory that another run holds past a moment's wait fails as FileInUse
// (run_error.h), naming the file that was wanted.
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

// The lock of the directory of a file (code page 437), held for a
// transaction of several steps on the files there, such as reading a count
// and writing it back raised: another run of the program waits for it, or
// meets it and fails. The first lock of a directory in this run recovers it.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::string& file_cp437);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  bool held() const { return fd_ >= 0; }
  int fd() const { return fd_; }  // the directory, open while held
  const std::string& dir_utf8() const { return dir_utf8_; }

 private:
  int fd_ = -1;
  std::string dir_utf8_;
};

class FileReplacement {
 public:
  FileReplacement() = default;
  // A set that was not committed leaves nothing behind.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The name (code page 437, as a record file takes it) of a new temporary
  // file beside the target, for the target's new contents. All targets of
  // a set lie in one directory, at most kMaxReplacedFiles of them; the
  // first call locks the directory. Empty after a failure.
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
  std::optional<DirectoryLock> lock_;  // from the first Add on
  bool failed_ = false;
  bool committed_ = false;  // the record is written: the temporaries belong to recovery
};

inline constexpr size_t kMaxReplacedFiles = 16;

// A whole file of records made anew and put in place of the old one as one
// step (checked): record `record` holds the bytes, the records before it
// zeros. A file that is a directory or protected against writing is left
// alone and fails as the creation of a record file does.
void WriteNewRecordFile(const std::string& target_cp437, int32_t record, std::span<const uint8_t> bytes);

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
// The name a failure reports for a file: a temporary's as its target's, so
// that the user is told of the file he knows.
std::string ReportedFileName(const std::string& path);

}  // namespace platform
