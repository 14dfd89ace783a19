// The light module record of "0815.MOD" and the saved collections. Texts
// never claim more than their field holds.
// libFuzzer options: -max_len=2022

#include "files/light_module.h"
#include "record_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EachRecord<files::kLightModuleBytes>(data, size, files::DecodeLightModule, files::EncodeLightModule,
                                             [](const files::LightModule& module, const auto&) {
                                               fuzz::Require(module.Name.size() <= 255);
                                               fuzz::Require(module.Reserved.size() <= 255);
                                             });
  return 0;
}
