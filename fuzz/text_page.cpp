// The text page of ".WRI" documents and "HELP.SST": colours stay 0..15.
// libFuzzer options: -max_len=3744

#include "files/text_page.h"
#include "record_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EachRecord<files::kTextPageBytes>(data, size, files::DecodeTextPage, files::EncodeTextPage,
                                          [](const files::TextPage& page, const auto&) {
                                            for (const auto& column : page.cell)
                                              for (const files::TextCell& cell : column) fuzz::Require(cell.colour <= 15);
                                          });
  return 0;
}
