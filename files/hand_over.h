#pragma once
// The 512-byte result of a file dialog, record 1 of "Open.SST" and
// "Save.SST": the chosen name and its directory. An empty name means nothing
// was chosen.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace files {

inline constexpr uint32_t kHandOverBytes = 512;
inline constexpr const char* kOpenHandOverFile = "Open.SST";
inline constexpr const char* kSaveHandOverFile = "Save.SST";

struct HandOverRecord {
  std::string HandOverName;  // code page 437, without directory
  std::string HandOverDir;
};

using HandOverBytes = std::array<uint8_t, kHandOverBytes>;
HandOverBytes EncodeHandOver(const HandOverRecord& record);
HandOverRecord DecodeHandOver(std::span<const uint8_t, kHandOverBytes> bytes);

// Transactions on the hand-over files (checked: a failure is a run-time error).
void WriteHandOver(const std::string& file_name, const HandOverRecord& record, bool create);
HandOverRecord ReadHandOver(const std::string& file_name);

}  // namespace files
