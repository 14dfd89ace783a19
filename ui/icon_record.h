#pragma once
// One record of "Icon.Dat" (4804 bytes, record n = icon n): 60 columns of 40
// colour values (int16, column after column), then width and height.

#include <array>
#include <cstdint>
#include <span>

namespace ui {

inline constexpr uint32_t kIconRecordBytes = 4804;
inline constexpr int kIconColumns = 60;
inline constexpr int kIconRows = 40;
inline constexpr const char* kIconFile = "Icon.Dat";

struct IconRecord {
  // colour[i - 1][j - 1] for column i, row j.
  std::array<std::array<int16_t, kIconRows>, kIconColumns> colour{};
  int16_t width = 0;
  int16_t height = 0;

  // The size that may be drawn: negative means nothing, more than the
  // record holds is cut to 60 x 40.
  int DrawWidth() const { return width < 0 ? 0 : (width > kIconColumns ? kIconColumns : width); }
  int DrawHeight() const { return height < 0 ? 0 : (height > kIconRows ? kIconRows : height); }
};

using IconBytes = std::array<uint8_t, kIconRecordBytes>;
IconBytes EncodeIcon(const IconRecord& icon);
IconRecord DecodeIcon(std::span<const uint8_t, kIconRecordBytes> bytes);

}  // namespace ui
