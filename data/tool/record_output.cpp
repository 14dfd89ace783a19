/*
 * Writes output files through a partial file that is renamed into place, and joins fixed-size
 * records into one such file. Failures surface as DataError naming the target, not the partial
 * file.
 */
#include "data/tool/record_output.h"

#include <fstream>
#include <string>

#include "data/tool/source_text.h"

namespace data_tool {

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path partial = path;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now; the stream is tested
    // afterwards.
    out.close();
    if (!out) throw DataError(path.string() + ": cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) throw DataError(path.string() + ": cannot be written (" + error.message() + ")");
}

void WriteRecordFile(const std::filesystem::path& path, size_t record_bytes, RecordZero record_zero,
                     const std::vector<std::span<const uint8_t>>& records) {
  std::string bytes;
  // With 512-byte records, kEmpty puts the first given record at offset 512, kData at 0.
  if (record_zero == RecordZero::kEmpty) bytes.assign(record_bytes, '\0');
  for (const auto& record : records) {
    if (record.size() != record_bytes) throw DataError(path.string() + ": record of the wrong size");
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  WriteWholeFile(path, bytes);
}

}  // namespace data_tool
