// The count record of "Index.Dat" and the ".Idx" files: every byte is kept.
// libFuzzer options: -max_len=64

#include "files/count_file.h"
#include "record_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EachRecord<files::kCountRecordBytes>(
      data, size, files::DecodeCount, files::EncodeCount,
      [](int16_t count, const auto& bytes) { fuzz::Require(files::EncodeCount(count) == bytes); });
  return 0;
}
