/*
 * Reads its count once, on the first call, then lowers it per call; zero or negative counts never
 * trigger.
 */
#include "platform/fault_injection.h"

#include <unistd.h>

#include <cstdlib>

namespace platform {

void BeforeDiskChange() {
  static long remaining = [] {
    const char* value = std::getenv("ORVALUX_TEST_EXIT_AT_DISK_CHANGE");
    return value ? std::strtol(value, nullptr, 10) : 0L;
  }();
  if (remaining > 0 && --remaining == 0) _exit(kDiskChangeExitCode);
}

}  // namespace platform
