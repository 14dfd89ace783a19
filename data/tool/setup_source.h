#pragma once
// The set-up's source:
//   file LICHT.SUP
//   palette on|off           whether the user palette is loaded at start
//   lamp L COLOUR CHANNEL    1..8 lines: letter A..Z, colour 2..15, channel 0..7
// The ranges are the ones the set-up editor can produce.

#include <string>

#include "data/tool/source_text.h"
#include "files/setup_record.h"

namespace data_tool {

struct SetupFile {
  std::string file_name;
  files::SetupRecord record;
};

SetupFile ReadSetupFile(const SourceFile& source);

}  // namespace data_tool
