#pragma once
// A count file: records of 2 bytes, record 0 unused (zero), record 1 a
// signed 16-bit count. "Index.Dat" and the ".Idx" of a saved collection.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace files {

inline constexpr uint32_t kCountRecordBytes = 2;
using CountBytes = std::array<uint8_t, kCountRecordBytes>;
CountBytes EncodeCount(int16_t count);
int16_t DecodeCount(std::span<const uint8_t, kCountRecordBytes> bytes);

// The file made anew: record 0 zero, the count at record 1 (checked). For
// a file nothing names yet, such as the temporary of a replacement.
void WriteCountFile(const std::string& file_name_cp437, int16_t count);
// The same put in place of the old file as one step (checked): a working
// count, which a run that dies meanwhile leaves old or new.
void ReplaceCountFile(const std::string& file_name_cp437, int16_t count);

}  // namespace files
