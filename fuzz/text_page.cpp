// The text page of ".WRI" documents and "HELP.SST": every byte is kept as it
// stands, colours above 15 included.
// libFuzzer options: -max_len=3744

#include "files/text_page.h"
#include "record_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EachRecord<files::kTextPageBytes>(
      data, size, files::DecodeTextPage, files::EncodeTextPage,
      [](const files::TextPage& page, const auto& bytes) { fuzz::Require(files::EncodeTextPage(page) == bytes); });
  return 0;
}
