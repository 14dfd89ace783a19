// The hand-over record of "Open.SST" and "Save.SST" that the file dialogs
// leave for their caller.
// libFuzzer options: -max_len=1536

#include "files/hand_over.h"
#include "record_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EachRecord<files::kHandOverBytes>(data, size, files::DecodeHandOver, files::EncodeHandOver,
                                          [](const files::HandOverRecord& record, const auto&) {
                                            fuzz::Require(record.HandOverName.size() <= 255);
                                            fuzz::Require(record.HandOverDir.size() <= 255);
                                          });
  return 0;
}
