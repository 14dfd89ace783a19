#pragma once
// A file the user names for the program to read whole: a script or a
// settings file. Only a regular file of a sensible size is read; a
// directory, a device, a FIFO without a writer or a huge file is refused at
// once, without blocking and without holding more than the limit.

#include <cstddef>
#include <string>

namespace platform {

inline constexpr size_t kMaxTextFileBytes = size_t(16) << 20;

// text := the file's bytes. False with the reason (no file name), e.g. "a
// directory, not a file", "larger than 16 MB" or the system's text for a
// missing file, when it cannot be had.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error,
                  size_t max_bytes = kMaxTextFileBytes);

}  // namespace platform
