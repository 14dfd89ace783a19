/*
 * Converts a 16-bit count to and from its 2-byte record and writes it to a file, either directly
 * or as a replacement.
 */
#include "files/count_file.h"

#include "files/record_codec.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"

namespace files {

CountBytes EncodeCount(int16_t count) {
  CountBytes b{};
  PutI16(b, 0, count);
  return b;
}

int16_t DecodeCount(std::span<const uint8_t, kCountRecordBytes> bytes) { return GetI16(bytes, 0); }

void WriteCountFile(const std::string& file_name_cp437, int16_t count) {
  platform::RecordFile file;
  file.Assign(file_name_cp437);
  file.Rewrite(kCountRecordBytes);
  // The writes follow each other, so the zero record must go first to put the count at bytes 2 and
  // 3.
  file.Write(CountBytes{});
  file.Write(EncodeCount(count));
  file.Close();
}

void ReplaceCountFile(const std::string& file_name_cp437, int16_t count) {
  platform::WriteNewRecordFile(file_name_cp437, 1, EncodeCount(count));
}

}  // namespace files
