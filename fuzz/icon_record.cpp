// One record of "Icon.Dat": every byte is kept, and the size that may be
// drawn stays inside the record.
// libFuzzer options: -max_len=14412

#include "record_fuzz.h"
#include "ui/icon_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EachRecord<ui::kIconRecordBytes>(data, size, ui::DecodeIcon, ui::EncodeIcon,
                                         [](const ui::IconRecord& icon, const auto& bytes) {
                                           fuzz::Require(ui::EncodeIcon(icon) == bytes);
                                           fuzz::Require(icon.DrawWidth() >= 0 && icon.DrawWidth() <= ui::kIconColumns);
                                           fuzz::Require(icon.DrawHeight() >= 0 && icon.DrawHeight() <= ui::kIconRows);
                                         });
  return 0;
}
