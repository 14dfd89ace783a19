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
  platform::RecordFile file;
  file.Assign(file_name);
  if (create)
    file.Rewrite(kHandOverBytes);
  else
    file.Reset(kHandOverBytes);
  file.Seek(1);
  file.Write(EncodeHandOver(record));
  file.Close();
}

HandOverRecord ReadHandOver(const std::string& file_name) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Reset(kHandOverBytes);
  file.Seek(1);
  HandOverBytes b{};
  file.Read(b);
  file.Close();
  return DecodeHandOver(b);
}

}  // namespace files
