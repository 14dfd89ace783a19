// The menu record of a ".PDM" file: counts and texts stay inside what the
// record holds.
// libFuzzer options: -max_len=11499

#include "record_fuzz.h"
#include "ui/menu_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EachRecord<ui::kMenuDefBytes>(
      data, size, ui::DecodeMenuDefinition, ui::EncodeMenuDefinition, [](const ui::MenuDefinition& menu, const auto&) {
        fuzz::Require(menu.MenuCount >= 0 && menu.MenuCount <= ui::kMaxMenus);
        for (int m = 0; m < ui::kMaxMenus; ++m) {
          fuzz::Require(menu.EntryCount[m] >= 0 && menu.EntryCount[m] <= ui::kMaxEntries);
          fuzz::Require(menu.MenuX[m] >= 0 && menu.MenuX[m] <= 255);
          for (const std::string& text : menu.MenuText[m]) fuzz::Require(text.size() < ui::kMenuTextBytes);
        }
      });
  return 0;
}
