#pragma once
// A hook for crash tests: every operation that changes what is on disk
// (creating, writing, syncing, renaming or removing a file) first passes
// here. When the environment variable ORVALUX_TEST_EXIT_AT_DISK_CHANGE holds
// N, the N-th of them ends the process at once, before it happens, with
// exit code kDiskChangeExitCode: nothing is flushed and nothing is cleaned
// up, as after a kill. Without the variable it does nothing.

namespace platform {

inline constexpr int kDiskChangeExitCode = 77;

void BeforeDiskChange();

}  // namespace platform
