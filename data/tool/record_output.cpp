#include "data/tool/record_output.h"

#include <fstream>

#include "data/tool/source_text.h"

namespace data_tool {

void WriteRecordFile(const std::filesystem::path& path, size_t record_bytes, RecordZero record_zero,
                     const std::vector<std::span<const uint8_t>>& records) {
  std::filesystem::path partial = path;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (record_zero == RecordZero::kEmpty) {
      const std::vector<char> zeros(record_bytes, 0);
      out.write(zeros.data(), std::streamsize(zeros.size()));
    }
    for (const auto& record : records) {
      if (record.size() != record_bytes) throw DataError(path.string() + ": record of the wrong size");
      out.write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
    }
    out.close();
    if (!out) throw DataError(path.string() + ": cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) throw DataError(path.string() + ": cannot be written (" + error.message() + ")");
}

}  // namespace data_tool
