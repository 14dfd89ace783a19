// The video-list entry record.
// libFuzzer options: -max_len=990

#include "files/video_entry.h"
#include "record_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The check ignores the raw bytes, so an entry that encodes differently from its input passes if
  // re-encoding it is stable.
  fuzz::EachRecord<files::kVideoEntryBytes>(
      data, size, files::DecodeVideoEntry, files::EncodeVideoEntry,
      [](const files::VideoEntry& entry, const auto&) { fuzz::Require(entry.Name.size() <= 255); });
  return 0;
}
