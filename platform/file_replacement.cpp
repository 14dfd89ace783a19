#include "platform/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/io_failure.h"
#include "platform/program_message.h"
#include "platform/record_file.h"
#include "platform/run_error.h"

namespace platform {
namespace {

// Commit record: magic, file count, per file the temporary's and the
// target's name (length byte, bytes), then the CRC-32 of all before it.
constexpr uint8_t kMagic[8] = {'O', 'R', 'V', 'X', 'S', 'E', 'T', '1'};
constexpr size_t kMaxFiles = 16;
constexpr size_t kMaxRecordBytes = sizeof(kMagic) + 1 + kMaxFiles * 2 * 256 + 4;

// Another run of the program replaces in the directory for milliseconds;
// one that holds it longer is stuck, and is not waited for.
constexpr int kLockTries = 200;
constexpr useconds_t kLockPollUs = 10000;

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The target a temporary file is for; nothing when the name is none of ours.
std::optional<std::string> TargetOfTemporary(const std::string& name) {
  if (name.rfind(".~", 0) != 0) return std::nullopt;
  const size_t number = name.rfind('.');
  if (number == std::string::npos || number < 2 || !AllDigits(name.substr(number + 1))) return std::nullopt;
  const size_t run = name.rfind('.', number - 1);
  if (run == std::string::npos || run < 3 || !AllDigits(name.substr(run + 1, number - run - 1))) return std::nullopt;
  return name.substr(2, run - 2);
}

// A name that stands for one entry of the directory itself.
bool IsPlainEntry(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool SameFileName(const std::string& a_utf8, const std::string& b_utf8) {
  return FoldFileName(Cp437(a_utf8)) == FoldFileName(Cp437(b_utf8));
}

bool IsRegularEntry(int dir_fd, const std::string& name) {
  struct stat st {};
  return fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// False when another run holds the directory. Where the file system has no
// locks, one run at a time is the user's own affair.
bool LockDirectory(int dir_fd) {
  for (int tries = 0;; ++tries) {
    if (flock(dir_fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (tries >= kLockTries) return false;
    usleep(kLockPollUs);
  }
}

int OpenDirectory(const std::string& dir_utf8) { return open(dir_utf8.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// The record's bytes; nothing when there is no record. A record too large
// to be one of ours reads as damaged (empty).
std::optional<std::vector<uint8_t>> ReadRecord(int dir_fd) {
  int fd = openat(dir_fd, kCommitRecordName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    return std::vector<uint8_t>{};
  }
  std::vector<uint8_t> bytes;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= off_t(kMaxRecordBytes)) {
    bytes.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += size_t(n);
    }
    bytes.resize(done);
  }
  close(fd);
  return bytes;
}

int WriteRecord(int dir_fd, const std::vector<uint8_t>& bytes) {
  int fd = openat(dir_fd, kCommitRecordName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return OpenErrorCode(errno, kCommitRecordName);
  int code = 0;
  for (size_t done = 0; code == 0 && done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) code = n < 0 ? WriteErrorCode(errno) : kErrDiskWrite;
    else done += size_t(n);
  }
  if (code == 0) code = SyncCode(fd);
  if (close(fd) != 0 && code == 0 && errno != EINTR) code = kErrDiskWrite;
  return code;
}

void RemoveRecord(int dir_fd) {
  unlinkat(dir_fd, kCommitRecordName, 0);
}

// Moves the temporaries of a committed set that are still there; the others
// were moved before the run ended.
int FinishSet(int dir_fd, const std::vector<ReplacedFile>& set) {
  for (const ReplacedFile& file : set) {
    if (!IsRegularEntry(dir_fd, file.temporary)) continue;
    if (renameat(dir_fd, file.temporary.c_str(), dir_fd, file.target.c_str()) != 0) return WriteErrorCode(errno);
  }
  return SyncCode(dir_fd);
}

// Temporaries that no whole record names: their run died before its commit.
void RemoveStrayTemporaries(int dir_fd) {
  int list_fd = openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (list_fd < 0) return;
  DIR* dir = fdopendir(list_fd);
  if (!dir) {
    close(list_fd);
    return;
  }
  std::vector<std::string> stray;
  while (dirent* e = readdir(dir))
    if (IsTemporaryName(e->d_name) && IsRegularEntry(dir_fd, e->d_name)) stray.push_back(e->d_name);
  closedir(dir);
  for (const std::string& name : stray) unlinkat(dir_fd, name.c_str(), 0);
}

// A target that a set cannot be moved onto, by why; empty when every one fits.
std::string Misfit(int dir_fd, const std::vector<ReplacedFile>& set) {
  for (const ReplacedFile& file : set) {
    struct stat st {};
    if (fstatat(dir_fd, file.target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
      return "its target " + file.target + " is a directory";
  }
  return {};
}

// A record that cannot be finished is dropped, and the user told which.
void SayDropped(const std::string& dir_utf8, const std::string& why) {
  char* absolute = realpath(dir_utf8.c_str(), nullptr);
  PrintMessage("dropped the unfinished replacement " + std::string(absolute ? absolute : dir_utf8.c_str()) + "/" +
               kCommitRecordName + ": " + why);
  std::free(absolute);
}

// 0, or the code of a failure that leaves a committed set unfinished.
int Recover(int dir_fd, const std::string& dir_utf8) {
  if (std::optional<std::vector<uint8_t>> bytes = ReadRecord(dir_fd)) {
    std::string misfit = "it is damaged or names other files";
    if (auto set = DecodeCommitRecord(*bytes)) {
      misfit = Misfit(dir_fd, *set);
      if (misfit.empty()) {
        if (int code = FinishSet(dir_fd, *set)) return code;
      }
    }
    // A damaged record was never complete: its set was not committed.
    if (!misfit.empty()) SayDropped(dir_utf8, misfit);
    RemoveRecord(dir_fd);
  }
  RemoveStrayTemporaries(dir_fd);
  return 0;
}

// The directories this run holds locked. A child of a fork inherits the
// list but not the holding.
struct HeldDirectory {
  dev_t device;
  ino_t inode;
  int fd;
  int holders;
};

std::vector<HeldDirectory>& Held() {
  static std::vector<HeldDirectory> held;
  static pid_t owner = getpid();
  if (owner != getpid()) {
    for (const HeldDirectory& h : held) close(h.fd);
    held.clear();
    owner = getpid();
  }
  return held;
}

HeldDirectory* HeldEntry(int dir_fd) {
  struct stat st {};
  if (fstat(dir_fd, &st) != 0) return nullptr;
  for (HeldDirectory& h : Held())
    if (h.device == st.st_dev && h.inode == st.st_ino) return &h;
  return nullptr;
}

void InUse(const std::string& file_cp437) {
  const std::string detail = Utf8FromCp437(file_cp437) + ": in use by another running copy";
  if (IoChecking()) throw FileInUse(file_cp437, detail);
  IoFailure(kErrAccessDenied, detail);
}

// A fresh temporary name beside the target, in code page 437.
std::string TemporaryNameBeside(const std::string& target_cp437) {
  const size_t slash = target_cp437.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target_cp437.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target_cp437 : target_cp437.substr(slash + 1);
  static unsigned counter = 0;
  for (;;) {
    std::string candidate = dir + ".~" + base + "." + std::to_string(getpid()) + "." + std::to_string(++counter);
    struct stat st {};
    if (lstat(ResolveFileName(candidate).c_str(), &st) != 0) return candidate;
  }
}

void PutName(std::vector<uint8_t>& out, const std::string& name) {
  out.push_back(uint8_t(name.size()));
  out.insert(out.end(), name.begin(), name.end());
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
  return uint32_t(crc32(crc32(0L, Z_NULL, 0), bytes.data(), uInt(bytes.size())));
}

}  // namespace

bool IsTemporaryName(const std::string& name) {
  std::optional<std::string> target = TargetOfTemporary(name);
  return target && IsPlainEntry(*target);
}

std::string ReportedFileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!IsTemporaryName(base)) return path;
  return path.substr(0, slash == std::string::npos ? 0 : slash + 1) + *TargetOfTemporary(base);
}

std::vector<uint8_t> EncodeCommitRecord(const std::vector<ReplacedFile>& set) {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  out.push_back(uint8_t(set.size()));
  for (const ReplacedFile& file : set) {
    PutName(out, file.temporary);
    PutName(out, file.target);
  }
  const uint32_t crc = Crc32(out);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(crc >> shift));
  return out;
}

std::optional<std::vector<ReplacedFile>> DecodeCommitRecord(std::span<const uint8_t> bytes) {
  if (bytes.size() < sizeof(kMagic) + 1 + 4 || bytes.size() > kMaxRecordBytes) return std::nullopt;
  const size_t body = bytes.size() - 4;
  uint32_t crc = 0;
  for (int i = 0; i < 4; ++i) crc |= uint32_t(bytes[body + size_t(i)]) << (8 * i);
  if (crc != Crc32(bytes.first(body))) return std::nullopt;
  if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) return std::nullopt;

  size_t at = sizeof(kMagic);
  const size_t count = bytes[at++];
  if (count == 0 || count > kMaxFiles) return std::nullopt;
  auto take_name = [&](std::string& name) {
    if (at >= body) return false;
    const size_t length = bytes[at++];
    if (length > body - at) return false;
    name.assign(bytes.begin() + long(at), bytes.begin() + long(at + length));
    at += length;
    return true;
  };
  std::vector<ReplacedFile> set(count);
  for (ReplacedFile& file : set) {
    if (!take_name(file.temporary) || !take_name(file.target)) return std::nullopt;
    // Only a temporary of this program beside its own target, onto a name
    // that is none of the program's own files: nothing else can be moved.
    const std::optional<std::string> for_target = TargetOfTemporary(file.temporary);
    if (!IsTemporaryName(file.temporary) || !IsPlainEntry(file.target) || IsTemporaryName(file.target) ||
        file.target == kCommitRecordName || !SameFileName(*for_target, file.target))
      return std::nullopt;
  }
  if (at != body) return std::nullopt;
  return set;
}

DirectoryLock::DirectoryLock(const std::string& file_cp437) {
  const std::string file = ResolveFileName(file_cp437);
  const std::string dir = DirectoryOf(file);
  const int fd = OpenDirectory(dir);
  if (fd < 0) {
    IoFailure(OpenErrorCode(errno, file), file + ": lock");
    return;
  }
  if (HeldDirectory* held = HeldEntry(fd)) {
    close(fd);
    ++held->holders;
    fd_ = held->fd;
    dir_utf8_ = dir;
    return;
  }
  if (!LockDirectory(fd)) {
    close(fd);
    InUse(file_cp437);
    return;
  }
  if (int code = Recover(fd, dir); code != 0) {
    close(fd);
    IoFailure(code, dir + ": finish a replacement");
    return;
  }
  struct stat st {};
  fstat(fd, &st);
  Held().push_back({st.st_dev, st.st_ino, fd, 1});
  fd_ = fd;
  dir_utf8_ = dir;
}

DirectoryLock::~DirectoryLock() {
  std::vector<HeldDirectory>& held = Held();
  for (auto it = held.begin(); it != held.end(); ++it) {
    if (it->fd != fd_ || --it->holders > 0) continue;
    close(it->fd);
    held.erase(it);
    return;
  }
}

FileReplacement::~FileReplacement() {
  if (!committed_) {
    for (const Entry& entry : entries_) {
      const std::string path = ResolveFileName(entry.temporary_cp437);
      struct stat st {};
      if (lstat(path.c_str(), &st) != 0) continue;
      unlink(path.c_str());
    }
  }
}

bool FileReplacement::Fail(int code, const std::string& detail_utf8) {
  failed_ = true;
  IoFailure(code, detail_utf8);  // throws when checking is on
  return false;
}

std::string FileReplacement::Add(const std::string& target_cp437) {
  if (failed_ || committed_) return {};
  const std::string target = ResolveFileName(target_cp437);
  if (!lock_) {
    lock_.emplace(target_cp437);
    if (!lock_->held()) {
      failed_ = true;
      return {};
    }
  } else {
    const std::string dir = DirectoryOf(target);
    struct stat ours {}, theirs {};
    const bool same = fstat(lock_->fd(), &ours) == 0 && stat(dir.c_str(), &theirs) == 0 &&
                      ours.st_dev == theirs.st_dev && ours.st_ino == theirs.st_ino;
    if (!same) {
      Fail(kErrAccessDenied, target + ": not beside the other files in " + lock_->dir_utf8());
      return {};
    }
  }
  if (entries_.size() >= kMaxReplacedFiles) {
    Fail(kErrTooManyOpenFiles, target + ": too many files replaced together");
    return {};
  }
  entries_.push_back({TemporaryNameBeside(target_cp437), target_cp437});
  return entries_.back().temporary_cp437;
}

bool FileReplacement::Commit() {
  if (failed_ || committed_) return false;
  if (entries_.empty()) return true;
  const int dir_fd = lock_->fd();
  std::vector<ReplacedFile> set;
  for (const Entry& entry : entries_) {
    const ReplacedFile file{BaseName(ResolveFileName(entry.temporary_cp437)), BaseName(ResolveFileName(entry.target_cp437))};
    // The new contents through to the disk before anything names them.
    int fd = openat(dir_fd, file.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Fail(OpenErrorCode(errno, file.temporary), file.target + ": sync");
    const int code = SyncCode(fd);
    close(fd);
    if (code != 0) return Fail(code, file.target + ": sync");
    set.push_back(file);
  }
  if (!Misfit(dir_fd, set).empty()) return Fail(kErrAccessDenied, set.front().target + ": replace");
  const std::vector<uint8_t> record = EncodeCommitRecord(set);
  // A set that recovery would refuse is not begun.
  if (!DecodeCommitRecord(record)) return Fail(kErrAccessDenied, set.front().target + ": replace");
  int code = WriteRecord(dir_fd, record);
  if (code == 0) code = SyncCode(dir_fd);
  if (code != 0) {
    RemoveRecord(dir_fd);
    return Fail(code, lock_->dir_utf8() + ": commit record");
  }

  committed_ = true;
  code = FinishSet(dir_fd, set);
  if (code != 0) return Fail(code, lock_->dir_utf8() + ": replace");
  RemoveRecord(dir_fd);
  return true;
}

void WriteNewRecordFile(const std::string& target_cp437, int32_t record, std::span<const uint8_t> bytes) {
  FileReplacement replacement;
  const std::string temporary = replacement.Add(target_cp437);
  if (temporary.empty()) return;
  if (int code = RewriteRefusal(target_cp437); code != 0)
    return IoFailure(code, Utf8FromCp437(target_cp437) + ": create");
  RecordFile file;
  file.Assign(temporary);
  file.Rewrite(uint32_t(bytes.size()));
  file.Seek(record);
  file.Write(bytes);
  file.Close();
  replacement.Commit();
}

bool FinishReplacements(const std::string& dir_cp437) {
  const std::string dir = dir_cp437.empty() ? "." : ResolveFileName(dir_cp437);
  // A directory that is not there holds nothing to finish.
  const int fd = OpenDirectory(dir);
  if (fd < 0) return true;
  int code = 0;
  // One this run holds was recovered when it was locked.
  if (!HeldEntry(fd) && LockDirectory(fd)) code = Recover(fd, dir);
  close(fd);
  if (code != 0) {
    IoFailure(code, dir + ": finish a replacement");
    return false;
  }
  return true;
}

}  // namespace platform
