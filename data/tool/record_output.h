#pragma once
// Writing a shipped record file: record 0 all zeros, then the data records.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace data_tool {

// Written beside the target and renamed over it, so that a failed build
// never leaves half a file for the program to read.
void WriteRecordFile(const std::filesystem::path& path, size_t record_bytes,
                     const std::vector<std::span<const uint8_t>>& records);

}  // namespace data_tool
