#pragma once
// Writing a shipped record file of fixed-size records, or any other output
// of the tool.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace data_tool {

// Most files keep their data from record 1 and leave record 0 empty (zeros);
// "Icon.Dat" holds icon 0 in record 0.
enum class RecordZero { kEmpty, kData };

// Written beside the target and renamed over it, so that a failed build
// never leaves half a file for the program to read.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

void WriteRecordFile(const std::filesystem::path& path, size_t record_bytes, RecordZero record_zero,
                     const std::vector<std::span<const uint8_t>>& records);

}  // namespace data_tool
