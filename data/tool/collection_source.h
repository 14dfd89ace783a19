#pragma once
// A module collection's source:
//   collection NAME       builds NAME.MOD (the modules) and NAME.Idx (their count)
//   setup LICHT.SUP       the shipped set-up whose lamp letters the steps name
//   module NAME           a module, named as the editor takes it (at most 10 characters)
//   step S LAMPS ON OFF   step 1..12: lamp letters of the set-up ("-" for none), then its
//                         on and off time in ms (0..9999, as the editor takes them)
// A step left out holds no lamp and the times of a new module. The lamp
// cells and patterns are made as the editor makes them for that set-up.

#include <string>
#include <vector>

#include "data/tool/setup_source.h"
#include "data/tool/source_text.h"
#include "files/light_module.h"

namespace data_tool {

struct CollectionFile {
  std::string base_name;  // without ".MOD" / ".Idx"
  std::vector<files::LightModule> modules;
};

CollectionFile ReadCollectionFile(const SourceFile& source, const std::vector<SetupFile>& setups);

}  // namespace data_tool
