#pragma once
// A palette file's source:
//   file NAME.PAL
//   colour I R G B [name]     16 lines, I = 0..15, levels 0..63

#include <string>

#include "data/tool/source_text.h"
#include "files/user_palette.h"

namespace data_tool {

struct PaletteFile {
  std::string file_name;
  files::UserPalette palette;
};

PaletteFile ReadPaletteFile(const SourceFile& source);

}  // namespace data_tool
