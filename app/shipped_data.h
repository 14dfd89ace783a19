#pragma once
// The data files shipped with the program (icons, menus, palettes, set-up,
// help) and how a show directory gets them.

#include <string>
#include <vector>

namespace platform {

// The places looked in, in order: the installed tree's share/orvalux beside
// the program's bin/, then data/ beside the program in a build tree.
std::vector<std::string> ShippedDataCandidates();
// The first of them that exists; empty when none does.
std::string ShippedDataDirectory();

// Copies into the current directory every shipped file it lacks, names
// matched without regard to case; a file that is there is never touched.
// False with one line naming the file when a copy fails.
bool CopyMissingShippedFiles(const std::string& data_dir, std::string& error);

}  // namespace platform
