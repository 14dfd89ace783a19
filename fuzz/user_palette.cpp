// The palette record of "STDPAL.PAL" and "USRPAL.PAL": every byte is kept as
// it stands.
// libFuzzer options: -max_len=144

#include "files/user_palette.h"
#include "record_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EachRecord<files::kUserPaletteBytes>(
      data, size, files::DecodePalette, files::EncodePalette,
      [](const files::UserPalette& palette, const auto& bytes) { fuzz::Require(files::EncodePalette(palette) == bytes); });
  return 0;
}
