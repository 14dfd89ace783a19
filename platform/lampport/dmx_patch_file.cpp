#include "platform/lampport/dmx_patch_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A patch is a few lines per lamp; a file far larger is not one.
constexpr size_t kMaxPatchBytes = 256 * 1024;

// Why the open file is no patch to read, or "" when it may be one.
std::string Unfit(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "is a directory, not a patch file";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  return {};
}

// The whole of a regular file of sensible size; false with the reason.
bool ReadPatchText(const std::string& path, std::string& text, std::string& reason) {
  // Not blocking: a named pipe must not hold the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  reason = Unfit(fd);
  text.clear();
  char buffer[8192];
  while (reason.empty()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      reason = std::strerror(errno);
    else if (text.size() + size_t(n) > kMaxPatchBytes)
      reason = "is larger than " + std::to_string(kMaxPatchBytes / 1024) + " KiB, too large for a patch";
    else
      text.append(buffer, size_t(n));
  }
  ::close(fd);
  return reason.empty();
}

}  // namespace

bool LoadDmxPatch(const std::string& path, unsigned default_universe, DmxPatch& patch, std::string& error) {
  std::string text, reason;
  if (!ReadPatchText(path, text, reason)) {
    error = path + ": " + reason;
    return false;
  }
  int line = 0;
  if (!ParseDmxPatch(text, default_universe, patch, line, reason)) {
    error = path + (line > 0 ? ":" + std::to_string(line) : "") + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace platform
