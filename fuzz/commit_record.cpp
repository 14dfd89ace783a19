// The commit record that a replacement of files leaves while it moves them
// into place, and that the next start acts on: a record it takes names only
// this program's temporary files beside their own targets in the directory
// itself, and is exactly the encoding of what it gives. Each input is tried
// as it stands and sealed with its CRC, so that most reach past the checksum.
// libFuzzer options: -max_len=8300 -dict=fuzz/commit_record.dict

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/file_replacement.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

bool PlainEntry(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

void Try(std::span<const uint8_t> bytes) {
  const auto set = platform::DecodeCommitRecord(bytes);
  if (!set) return;
  Require(!set->empty());
  for (const platform::ReplacedFile& file : *set) {
    Require(platform::IsTemporaryName(file.temporary) && PlainEntry(file.temporary));
    Require(PlainEntry(file.target) && !platform::IsTemporaryName(file.target) &&
            file.target != platform::kCommitRecordName);
  }
  Require(platform::EncodeCommitRecord(*set) == std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Try({data, size});
  std::vector<uint8_t> sealed(data, data + size);
  const uint32_t crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), data, uInt(size)));
  for (int shift = 0; shift < 32; shift += 8) sealed.push_back(uint8_t(crc >> shift));
  Try(sealed);
  return 0;
}
