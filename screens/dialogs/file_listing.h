#pragma once
// What the file dialogs list for a directory: the way into other
// directories first, then the files that match the mask.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/directory.h"

namespace screens {

struct ListingEntry {
  int16_t number = 0;        // running number within its pass, from 1
  platform::DirEntry found;  // name, size, time and attribute
};

// Two passes over dir. The first brings every subdirectory, "." and ".."
// and the files without an extension (what "*" gives under 8.3 rules); the
// second the files that match the mask. A file the first pass brought is not
// listed a second time.
std::vector<ListingEntry> ListDirectory(const std::string& dir_cp437, const std::string& mask_cp437);

}  // namespace screens
