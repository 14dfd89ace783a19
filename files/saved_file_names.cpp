/*
 * Turns a chosen name into the files it stands for, by reducing it to a base name and adding the
 * kind's extensions.
 */
#include "files/saved_file_names.h"

#include <cstring>

#include "platform/directory.h"

namespace files {

std::string SavedBaseName(const SavedFileKind& kind, const std::string& chosen_cp437) {
  const size_t length = std::strlen(kind.extension);
  // Without this check the subtraction would wrap for names shorter than the extension.
  if (chosen_cp437.size() >= length) {
    const std::string ending = chosen_cp437.substr(chosen_cp437.size() - length);
    // One ending comes off at most: "A.MOD.MOD" leaves "A.MOD".
    if (platform::FoldFileName(ending) == platform::FoldFileName(kind.extension))
      return chosen_cp437.substr(0, chosen_cp437.size() - length);
  }
  return chosen_cp437;
}

std::vector<std::string> SavedFileNames(const SavedFileKind& kind, const std::string& chosen_cp437) {
  const std::string base = SavedBaseName(kind, chosen_cp437);
  if (base.empty()) return {};
  std::vector<std::string> names{base + kind.extension};
  if (*kind.companion) names.push_back(base + kind.companion);
  return names;
}

}  // namespace files
