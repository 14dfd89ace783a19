#pragma once
// A picture of all icons for looking at them: each at its real size on the
// grey of the interface with its number above it, and the same sheet scaled
// up so that single pixels can be judged.

#include <string>

#include "data/tool/icon_art.h"
#include "files/user_palette.h"

namespace data_tool {

// Writes path (real size) and path with "-3x" before its extension.
void WriteContactSheets(const std::string& path, const IconSet& icons, const files::UserPalette& palette);

}  // namespace data_tool
