#include "files/count_file.h"

#include "files/record_codec.h"

namespace files {

CountBytes EncodeCount(int16_t count) {
  CountBytes b{};
  PutI16(b, 0, count);
  return b;
}

int16_t DecodeCount(std::span<const uint8_t, kCountRecordBytes> bytes) { return GetI16(bytes, 0); }

}  // namespace files
