#pragma once
// Which files a name chosen in a save or open dialog stands for. A saved
// collection, video list or document is named by the chosen name without
// its extension when that is the kind's own (in any case), and by the whole
// name otherwise: "MEINE" and "meine.mod" both mean MEINE.MOD with
// MEINE.Idx (an existing entry keeps its spelling), "A.B" means A.B.MOD
// with A.B.Idx.

#include <string>
#include <vector>

namespace files {

struct SavedFileKind {
  const char* mask;       // what the file dialogs list
  const char* extension;  // of the main file
  const char* companion;  // extension of the second file; "" for none
};

inline constexpr SavedFileKind kCollectionFiles{"*.MOD", ".MOD", ".Idx"};
inline constexpr SavedFileKind kVideoListFiles{"*.VID", ".Vid", ".Idx"};
inline constexpr SavedFileKind kDocumentFiles{"*.WRI", ".WRI", ""};

// The name of the saved files without extension; empty when nothing is left
// of the chosen name (as of ".MOD").
std::string SavedBaseName(const SavedFileKind& kind, const std::string& chosen_cp437);
// The files the chosen name stands for, main file first, without directory;
// none when the base name is empty.
std::vector<std::string> SavedFileNames(const SavedFileKind& kind, const std::string& chosen_cp437);

}  // namespace files
