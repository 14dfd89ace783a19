#include "files/setup_record.h"

#include "platform/file_replacement.h"
#include "platform/record_file.h"

namespace files {

SetupBytes EncodeSetup(const SetupRecord& r) {
  SetupBytes b{};
  b[0] = r.LampCount;
  for (int i = 0; i < 8; ++i) {
    b[1 + i] = r.LampLetter[i];
    b[9 + i] = r.LampColour[i];
    b[17 + i] = r.LampChannel[i];
  }
  b[25] = r.PaletteOn;
  b[26] = r.Reserved;
  return b;
}

SetupRecord DecodeSetup(std::span<const uint8_t, kSetupRecordBytes> b) {
  SetupRecord r;
  r.LampCount = b[0];
  for (int i = 0; i < 8; ++i) {
    r.LampLetter[i] = b[1 + i];
    r.LampColour[i] = b[9 + i];
    r.LampChannel[i] = b[17 + i];
  }
  r.PaletteOn = b[25];
  r.Reserved = b[26];
  return r;
}

SetupRecord ReadSetupFile() {
  SetupBytes b{};
  platform::ReadRecordAt(kSetupFile, 1, b);
  return DecodeSetup(b);
}

// Written anew, record 0 (zeros) and the set-up, and put in place of the
// old file as one step: a run that dies meanwhile leaves the old set-up.
void WriteSetupFile(const SetupRecord& record) { platform::WriteNewRecordFile(kSetupFile, 1, EncodeSetup(record)); }

}  // namespace files
