#include "screens/dialogs/file_listing.h"

namespace screens {
namespace {

// "*" stands for the names without an extension, as it did under 8.3 rules.
bool WithoutExtension(const std::string& name) { return platform::MatchesMask(name, "*"); }

}  // namespace

std::vector<ListingEntry> ListDirectory(const std::string& dir_cp437, const std::string& mask_cp437) {
  std::vector<ListingEntry> entries;
  platform::DirectorySearch search;
  platform::DirEntry e;

  // Directories whose names have a dot would be lost to a plain "*".
  int16_t number = 0;
  for (bool more = search.FindFirst(dir_cp437, "*.*", platform::kAttrDirectory, e); more; more = search.FindNext(e))
    if (e.attribute == platform::kAttrDirectory || WithoutExtension(e.name)) entries.push_back({++number, e});

  number = 0;
  for (bool more = search.FindFirst(dir_cp437, mask_cp437, platform::kAttrDirectory, e); more;
       more = search.FindNext(e)) {
    ++number;
    if (e.attribute != platform::kAttrDirectory && !WithoutExtension(e.name)) entries.push_back({number, e});
  }
  return entries;
}

}  // namespace screens
