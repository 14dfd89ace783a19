#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string TooLarge(size_t max_bytes) {
  if (max_bytes >= (size_t(1) << 20)) return "larger than " + std::to_string(max_bytes >> 20) + " MB";
  return "larger than " + std::to_string(max_bytes >> 10) + " KiB";
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& text, std::string& error, size_t max_bytes) {
  // Without O_NONBLOCK the open of a FIFO waits for a writer; the kind is
  // told by the descriptor opened, so nothing can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = false;
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = std::string(KindOf(st.st_mode)) + ", not a file";
  } else if (uint64_t(st.st_size) > max_bytes) {
    error = TooLarge(max_bytes);
  } else {
    // The file may still grow while it is read: one byte past the limit
    // tells.
    std::string bytes(size_t(st.st_size) + 1, '\0');
    size_t done = 0;
    for (;;) {
      if (done == bytes.size()) {
        if (bytes.size() > max_bytes) break;
        bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
      }
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::strerror(errno);
        break;
      }
      if (n == 0) {
        ok = true;
        break;
      }
      done += size_t(n);
    }
    if (ok) {
      bytes.resize(done);
      text = std::move(bytes);
    } else if (error.empty()) {
      error = TooLarge(max_bytes);
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace platform
