#include "files/hand_over.h"

#include "files/record_codec.h"
#include "platform/record_file.h"

namespace files {

HandOverBytes EncodeHandOver(const HandOverRecord& r) {
  HandOverBytes b{};
  PutText(b, 0, 256, r.HandOverName);
  PutText(b, 256, 256, r.HandOverDir);
  return b;
}

HandOverRecord DecodeHandOver(std::span<const uint8_t, kHandOverBytes> b) {
  return {GetText(b, 0, 256), GetText(b, 256, 256)};
}

void WriteHandOver(const std::string& file_name, const HandOverRecord& record, bool create) {
  platform::WriteRecordAt(file_name, 1, EncodeHandOver(record), create);
}

HandOverRecord ReadHandOver(const std::string& file_name) {
  HandOverBytes b{};
  platform::ReadRecordAt(file_name, 1, b);
  return DecodeHandOver(b);
}

}  // namespace files
