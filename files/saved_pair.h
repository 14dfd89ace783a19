#pragma once
// Saved pairs: a file of records from record 1 with a count file beside it,
// copied whole from a saved pair into the working pair (loading) or from the
// working pair out to a saved one (saving). Collections ("NAME.MOD" with
// "NAME.Idx") and video lists ("NAME.Vid" with "NAME.Idx") are such pairs.
//
// Both are checked before anything is written, and the target pair is
// replaced as one (platform/file_replacement.h), so a damaged pair, a full
// disk or a run that dies halfway leaves the old pair or the new one whole;
// failures are reported for a message box instead of ending the program.

#include <cstdint>
#include <string>

#include "files/saved_file_names.h"

namespace files {

struct RecordPair {
  SavedFileKind kind;             // the extensions of a saved pair
  uint32_t record_bytes;
  const char* working_records;    // the working pair in the current directory
  const char* working_count;
  const char* too_short_utf8;     // the reason when the records fall short of the count
};

struct SavedPairResult {
  bool ok = false;
  std::string reason;  // code page 437, for a message box
  int16_t count = 0;   // the loaded or saved count
};

// dir/name + the pair's extensions into the working pair. Records of the
// working file beyond the loaded ones stay where they are.
SavedPairResult LoadSavedPair(const RecordPair& pair, const std::string& dir, const std::string& name);
// The working pair out to dir/name + the pair's extensions.
SavedPairResult SaveWorkingPair(const RecordPair& pair, const std::string& dir, const std::string& name);

}  // namespace files
