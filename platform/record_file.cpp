#include "platform/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/file_replacement.h"
#include "platform/io_failure.h"
#include "platform/run_error.h"

namespace platform {
namespace {

struct IoState {
  bool checking = true;
  int result = 0;  // the first failure since IoResult was last taken
};

IoState& Io() {
  static IoState state;
  return state;
}

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

std::string Append(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

bool EntryExists(const std::string& path_utf8) {
  struct stat st {};
  return lstat(path_utf8.c_str(), &st) == 0;
}

// The entry of dir that matches name without regard to case. Several
// spellings of one name can exist side by side; the first in byte order wins
// so that the choice does not depend on the directory's order.
std::optional<std::string> FindSpelling(const std::string& dir_utf8, const std::string& name_cp437) {
  DIR* d = opendir(dir_utf8.empty() ? "." : dir_utf8.c_str());
  if (!d) return std::nullopt;
  const std::string wanted = FoldFileName(name_cp437);
  std::optional<std::string> best;
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (FoldFileName(Cp437(entry)) != wanted) continue;
    if (!best || entry < *best) best = entry;
  }
  closedir(d);
  return best;
}

std::string ParentOf(const std::string& path_utf8) {
  size_t slash = path_utf8.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path_utf8.substr(0, slash);
}

bool IsDirectory(const std::string& path_utf8) {
  struct stat st {};
  return stat(path_utf8.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing entry is a missing file when its directory exists, otherwise a
// missing path.
int MissingCode(const std::string& path_utf8) { return IsDirectory(ParentOf(path_utf8)) ? kErrFileNotFound : kErrPathNotFound; }

bool HasWriteBits(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

int RefusalAt(const std::string& path_utf8) {
  struct stat st {};
  if (stat(path_utf8.c_str(), &st) != 0) return 0;
  return S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !HasWriteBits(st)) ? kErrAccessDenied : 0;
}

}  // namespace

int OpenErrorCode(int err, const std::string& path_utf8) {
  switch (err) {
    case ENOENT: return MissingCode(path_utf8);
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return kErrPathNotFound;
    case EMFILE:
    case ENFILE: return kErrTooManyOpenFiles;
    case EROFS: return kErrWriteProtected;
    case ENOSPC:
    case EDQUOT: return kErrDiskWrite;
    default: return kErrAccessDenied;
  }
}

int WriteErrorCode(int err) {
  switch (err) {
    case EROFS: return kErrWriteProtected;
    case EBADF:
    case EACCES:
    case EPERM: return kErrAccessDenied;
    default: return kErrDiskWrite;  // no space, quota, file too large, I/O error
  }
}

int SyncCode(int fd) {
  // Devices and file systems that cannot sync have nothing to lose.
  if (fsync(fd) == 0 || errno == EINVAL || errno == EROFS) return 0;
  return WriteErrorCode(errno);
}

void IoFailure(int code, const std::string& detail_utf8) {
  if (Io().checking) RunError(code, detail_utf8);
  if (Io().result == 0) Io().result = code;
}

void SetIoChecking(bool on) { Io().checking = on; }
bool IoChecking() { return Io().checking; }

int IoResult() {
  int code = Io().result;
  Io().result = 0;
  return code;
}

std::string ResolveFileName(const std::string& name_cp437) {
  if (name_cp437.empty()) return {};
  std::string resolved = name_cp437.front() == '/' ? "/" : "";
  bool searching = true;  // once a part is missing, the rest cannot exist
  for (const std::string& part : SplitPath(name_cp437)) {
    std::string given = Append(resolved, Utf8FromCp437(part));
    if (!searching || part == "." || part == ".." || EntryExists(given)) {
      resolved = std::move(given);
      continue;
    }
    if (auto spelling = FindSpelling(resolved, part)) {
      resolved = Append(resolved, *spelling);
    } else {
      resolved = std::move(given);
      searching = false;
    }
  }
  if (resolved.empty()) return ".";
  return resolved;
}

void ReadRecordAt(const std::string& name_cp437, int32_t record, std::span<uint8_t> bytes) {
  RecordFile file;
  file.Assign(name_cp437);
  file.Reset(uint32_t(bytes.size()));
  file.Seek(record);
  file.Read(bytes);
  file.Close();
}

void WriteRecordAt(const std::string& name_cp437, int32_t record, std::span<const uint8_t> bytes, bool create) {
  RecordFile file;
  file.Assign(name_cp437);
  if (create)
    file.Rewrite(uint32_t(bytes.size()));
  else
    file.Reset(uint32_t(bytes.size()));
  file.Seek(record);
  file.Write(bytes);
  file.Close();
}

void WriteSyncedRecordAt(const std::string& name_cp437, int32_t record, std::span<const uint8_t> bytes) {
  RecordFile file;
  file.Assign(name_cp437);
  file.Reset(uint32_t(bytes.size()));
  file.Seek(record);
  file.Write(bytes);
  file.Sync();
  file.Close();
}

int32_t DataRecordsIn(const std::string& name_cp437, uint32_t record_size) {
  RecordFile file;
  file.Assign(name_cp437);
  file.Reset(record_size);
  const int32_t records = file.DataRecords();
  file.Close();
  return records;
}

std::optional<FileStamp> StampOf(const std::string& name_cp437) {
  struct stat st {};
  if (name_cp437.empty() || stat(ResolveFileName(name_cp437).c_str(), &st) != 0) return std::nullopt;
  auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return FileStamp{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

int RewriteRefusal(const std::string& name_cp437) { return RefusalAt(ResolveFileName(name_cp437)); }

bool FileExists(const std::string& name_cp437) {
  struct stat st {};
  return !name_cp437.empty() && stat(ResolveFileName(name_cp437).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    name_ = std::move(other.name_);
    fd_ = other.fd_;
    record_size_ = other.record_size_;
    position_ = other.position_;
    writable_ = other.writable_;
    other.fd_ = -1;
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::Fail(int code, const char* operation) {
  IoFailure(code, ReportedFileName(Utf8FromCp437(name_)) + ": " + operation);
}

void RecordFile::Assign(std::string name_cp437) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  name_ = std::move(name_cp437);
}

void RecordFile::Reset(uint32_t record_size) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  record_size_ = record_size;
  position_ = 0;
  std::string path = ResolveFileName(name_);
  if (path.empty()) return Fail(kErrFileNotFound, "open");
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return Fail(OpenErrorCode(errno, path), "open");
  // Pipes and sockets would block the program; directories are no records.
  if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) return Fail(kErrAccessDenied, "open");
  // A file without write bits opens for reading only, for every user: it is
  // what the listing shows as read-only.
  writable_ = HasWriteBits(st);
  int fd = writable_ ? ::open(path.c_str(), O_RDWR | O_CLOEXEC) : -1;
  if (fd < 0) {
    writable_ = false;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return Fail(OpenErrorCode(errno, path), "open");
  fd_ = fd;
}

void RecordFile::Rewrite(uint32_t record_size) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  record_size_ = record_size;
  position_ = 0;
  std::string path = ResolveFileName(name_);
  if (path.empty()) return Fail(kErrPathNotFound, "create");
  if (int code = RefusalAt(path); code != 0) return Fail(code, "create");
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    int err = errno;
    return Fail(err == ENOENT ? kErrPathNotFound : OpenErrorCode(err, path), "create");
  }
  fd_ = fd;
  writable_ = true;
}

void RecordFile::Seek(int32_t record) {
  if (fd_ < 0) return Fail(kErrFileNotOpen, "seek");
  if (record < 0) return Fail(kErrDiskRead, "seek");
  position_ = record;
}

void RecordFile::Read(std::span<uint8_t> record) {
  if (fd_ < 0) return Fail(kErrFileNotOpen, "read");
  off_t at = off_t(position_) * off_t(record_size_);
  size_t done = 0;
  while (done < record.size()) {
    ssize_t n = pread(fd_, record.data() + done, record.size() - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(kErrDiskRead, "read");
    done += size_t(n);
  }
  ++position_;
}

void RecordFile::Write(std::span<const uint8_t> record) {
  if (fd_ < 0) return Fail(kErrFileNotOpen, "write");
  if (!writable_) {
    struct statvfs fs {};
    bool read_only_disk = fstatvfs(fd_, &fs) == 0 && (fs.f_flag & ST_RDONLY);
    return Fail(read_only_disk ? kErrWriteProtected : kErrAccessDenied, "write");
  }
  off_t at = off_t(position_) * off_t(record_size_);
  size_t done = 0;
  while (done < record.size()) {
    ssize_t n = pwrite(fd_, record.data() + done, record.size() - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(WriteErrorCode(errno), "write");
    if (n == 0) return Fail(kErrDiskWrite, "write");
    done += size_t(n);
  }
  ++position_;
}

int32_t RecordFile::FileSize() {
  if (fd_ < 0) {
    Fail(kErrFileNotOpen, "size");
    return 0;
  }
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    Fail(kErrDiskRead, "size");
    return 0;
  }
  if (record_size_ == 0) return 0;
  int64_t records = int64_t(st.st_size) / int64_t(record_size_);
  return records > INT32_MAX ? INT32_MAX : int32_t(records);
}

void RecordFile::Sync() {
  if (fd_ < 0) return Fail(kErrFileNotOpen, "sync");
  if (int code = SyncCode(fd_); code != 0) Fail(code, "sync");
}

void RecordFile::Close() {
  if (fd_ < 0) return Fail(kErrFileNotOpen, "close");
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Fail(kErrDiskWrite, "close");
}

}  // namespace platform
