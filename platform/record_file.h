#pragma once
// Typed files of fixed-size records, numbered from 0, opened, positioned,
// read or written whole and closed again within one transaction.
//
// Checked operations (the default) end the program with the run-time error
// report when they fail. With SetIoChecking(false) a failure is only stored
// and taken with IoResult(), as the menu-file loader needs.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

void SetIoChecking(bool on);
bool IoChecking();
// Takes (and clears) the result code of the last unchecked operation.
int IoResult();

// Sets I/O checking for a scope and puts the caller's setting back however
// the scope is left.
class IoCheckingScope {
 public:
  explicit IoCheckingScope(bool on) : saved_(IoChecking()) { SetIoChecking(on); }
  ~IoCheckingScope() { SetIoChecking(saved_); }
  IoCheckingScope(const IoCheckingScope&) = delete;
  IoCheckingScope& operator=(const IoCheckingScope&) = delete;

 private:
  bool saved_;
};

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  ~RecordFile();  // closes without checking

  // The name in code page 437, relative to the current directory or absolute;
  // "/" separates directories. Matched without regard to case.
  void Assign(std::string name_cp437);
  const std::string& name() const { return name_; }

  void Reset(uint32_t record_size);    // open an existing file
  void Rewrite(uint32_t record_size);  // create or truncate
  void Seek(int32_t record);
  void Read(std::span<uint8_t> record);          // exactly one record
  void Write(std::span<const uint8_t> record);   // exactly one record
  int32_t FileSize();                            // whole records
  // Records from 1 on: the data, where record 0 is empty or a slot.
  int32_t DataRecords() { return std::max<int32_t>(0, FileSize() - 1); }
  // The records written so far through to the disk, before anything that
  // depends on them is written.
  void Sync();
  void Close();
  bool is_open() const { return fd_ >= 0; }

 private:
  void Fail(int code, const char* operation);
  std::string name_;
  int fd_ = -1;
  uint32_t record_size_ = 0;
  int64_t position_ = 0;  // in records
  bool writable_ = false;
};

// Whole transactions on one record, checked: open the file, position at the
// record, move it (its size is the span's), close. WriteRecordAt creates or
// empties the file first when asked; a record beyond the end pads with zeros.
void ReadRecordAt(const std::string& name_cp437, int32_t record, std::span<uint8_t> bytes);
void WriteRecordAt(const std::string& name_cp437, int32_t record, std::span<const uint8_t> bytes, bool create);

// The same into an existing file, synced before it is closed: for a record
// that a count written after it makes part of the data.
void WriteSyncedRecordAt(const std::string& name_cp437, int32_t record, std::span<const uint8_t> bytes);

// Opens the file, counts its records from 1 on (RecordFile::DataRecords)
// and closes it, checked.
int32_t DataRecordsIn(const std::string& name_cp437, uint32_t record_size);

// What tells one version of a file from another: which file it is, its size
// and when it was last changed. Files the program writes are replaced or
// rewritten, so an unchanged stamp means unchanged contents.
struct FileStamp {
  uint64_t device = 0, inode = 0;
  int64_t size = 0, modified_ns = 0, changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(const std::string& name_cp437);  // none when missing

// Why a file may not be created anew: 0, or kErrAccessDenied for a
// directory or a file protected against writing.
int RewriteRefusal(const std::string& name_cp437);

// Whether a file of that name (matched without regard to case) exists.
bool FileExists(const std::string& name_cp437);

// The name as the file system spells it: an existing entry that matches
// without regard to case wins; otherwise the name as given. UTF-8 result.
std::string ResolveFileName(const std::string& name_cp437);

}  // namespace platform
