#pragma once
// The header that gives a menu file's (menu, entry) pairs their names in
// the screens' code: for data/menus/NAME.txt, data/menus/NAME.h below the
// header folder, with one constant menus::name::kENTRY per entry.

#include <filesystem>
#include <string>

#include "data/tool/menu_source.h"

namespace data_tool {

std::string MenuNamesHeader(const MenuFile& menu);

// Written only when it differs from what is there, so that an unchanged
// menu does not make the screens build again.
void WriteHeaderIfChanged(const std::filesystem::path& path, const std::string& text);

}  // namespace data_tool
