#include "backends/lampport/dmx_patch_file.h"

#include "platform/text_file.h"

namespace platform {
namespace {

// A patch is a few lines per lamp; a file far larger is not one.
constexpr size_t kMaxPatchBytes = 256 * 1024;

}  // namespace

bool LoadDmxPatch(const std::string& path, unsigned default_universe, DmxPatch& patch, std::string& error) {
  std::string text, reason;
  if (!ReadTextFile(path, text, reason, kMaxPatchBytes)) {
    error = path + ": " + reason;
    return false;
  }
  int line = 0;
  if (!ParseDmxPatch(text, default_universe, patch, line, reason)) {
    error = path;
    if (line > 0) error.append(":").append(std::to_string(line));
    error.append(": ").append(reason);
    return false;
  }
  return true;
}

}  // namespace platform
