#include "files/hand_over.h"

#include "files/record_codec.h"
#include "platform/file_replacement.h"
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

// Replaced, never rewritten in place: another running copy may be reading
// it. A file that is only to be opened must be there.
void WriteHandOver(const std::string& file_name, const HandOverRecord& record, bool create) {
  if (!create) {
    platform::RecordFile existing;
    existing.Assign(file_name);
    existing.Reset(kHandOverBytes);
    existing.Close();
  }
  platform::WriteNewRecordFile(file_name, 1, EncodeHandOver(record));
}

HandOverRecord ReadHandOver(const std::string& file_name) {
  HandOverBytes b{};
  platform::ReadRecordAt(file_name, 1, b);
  return DecodeHandOver(b);
}

}  // namespace files
