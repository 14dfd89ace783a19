#pragma once
// How a failed system call of the file layer becomes a run-time error
// number, and how that failure is reported under I/O checking. Shared by the
// record files and the replacement of files.

#include <string>

namespace platform {

// For a failed open (or create) of the path, and for a failed write, sync,
// rename or remove.
int OpenErrorCode(int err, const std::string& path_utf8);
int WriteErrorCode(int err);
// Syncs the file: 0, or the run-time error of the failed sync.
int SyncCode(int fd);

// Checked, the run-time error; unchecked, the code is kept for IoResult.
void IoFailure(int code, const std::string& detail_utf8);

}  // namespace platform
