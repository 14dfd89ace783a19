#pragma once
// A video list's source:
//   list NAME      builds NAME.Idx (the count) and NAME.Vid (the entries)
// The program ships only its working list, which starts without an entry.

#include <string>

#include "data/tool/source_text.h"

namespace data_tool {

struct ListFile {
  std::string base_name;  // without ".Idx" / ".Vid"
};

ListFile ReadListFile(const SourceFile& source);

}  // namespace data_tool
