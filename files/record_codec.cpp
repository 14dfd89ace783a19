/*
 * Moves length-prefixed text in and out of a record, bounding the length both ways so that it
 * stays within its field.
 */
#include "files/record_codec.h"

#include <algorithm>

namespace files {

std::string GetText(std::span<const uint8_t> b, size_t at, size_t field_size) {
  size_t length = std::min<size_t>(b[at], field_size - 1);
  return std::string(reinterpret_cast<const char*>(b.data() + at + 1), length);
}

void PutText(std::span<uint8_t> b, size_t at, size_t field_size, std::string_view text) {
  size_t length = std::min(text.size(), field_size - 1);
  std::fill(b.begin() + at, b.begin() + at + field_size, 0);
  // The length fits this byte only while field_size is at most 256.
  b[at] = uint8_t(length);
  std::copy_n(text.begin(), length, b.begin() + at + 1);
}

}  // namespace files
