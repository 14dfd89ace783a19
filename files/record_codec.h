#pragma once
// Field-by-field encoding of record bytes: little-endian integers and
// length-prefixed texts that occupy their full declared size.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace files {

inline uint16_t GetU16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
inline int16_t GetI16(std::span<const uint8_t> b, size_t at) { return int16_t(GetU16(b, at)); }
inline void PutU16(std::span<uint8_t> b, size_t at, uint16_t v) {
  b[at] = uint8_t(v & 0xff);
  b[at + 1] = uint8_t(v >> 8);
}
inline void PutI16(std::span<uint8_t> b, size_t at, int16_t v) { PutU16(b, at, uint16_t(v)); }
inline uint32_t GetU32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(GetU16(b, at)) | (uint32_t(GetU16(b, at + 2)) << 16);
}
inline int32_t GetI32(std::span<const uint8_t> b, size_t at) { return int32_t(GetU32(b, at)); }
inline void PutU32(std::span<uint8_t> b, size_t at, uint32_t v) {
  PutU16(b, at, uint16_t(v & 0xffff));
  PutU16(b, at + 2, uint16_t(v >> 16));
}
inline void PutI32(std::span<uint8_t> b, size_t at, int32_t v) { PutU32(b, at, uint32_t(v)); }

// A text field of field_size bytes: a length byte, then the characters, the
// rest zero. A length that claims more than the field holds is cut to it.
std::string GetText(std::span<const uint8_t> b, size_t at, size_t field_size);
void PutText(std::span<uint8_t> b, size_t at, size_t field_size, std::string_view text);

}  // namespace files
