// The set-up record of "LICHT.SUP". Every byte is kept as it stands, and
// readers loop over at most eight lamps.
// libFuzzer options: -max_len=81

#include "files/setup_record.h"
#include "record_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EachRecord<files::kSetupRecordBytes>(
      data, size, files::DecodeSetup, files::EncodeSetup, [](const files::SetupRecord& setup, const auto& bytes) {
        fuzz::Require(files::EncodeSetup(setup) == bytes);
        fuzz::Require(setup.UsableLampCount() >= 0 && setup.UsableLampCount() <= 8);
      });
  return 0;
}
