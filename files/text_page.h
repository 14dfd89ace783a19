#pragma once
// The 1248-byte text page of ".WRI" documents and "HELP.SST": 52 columns by
// 12 rows of (character, colour) cells, stored column by column.

#include <array>
#include <cstdint>
#include <span>

namespace files {

inline constexpr uint32_t kTextPageBytes = 1248;
inline constexpr int kTextColumns = 52;
inline constexpr int kTextRows = 12;
inline constexpr uint8_t kBlankCharacter = 219;  // a full block in the paper colour
inline constexpr uint8_t kPaperColour = 15;

struct TextCell {
  uint8_t character = kBlankCharacter;
  uint8_t colour = kPaperColour;
  bool operator==(const TextCell&) const = default;
  bool IsBlank() const { return character == kBlankCharacter && colour == kPaperColour; }
};

// A new page is blank in every cell.
struct TextPage {
  std::array<std::array<TextCell, kTextRows>, kTextColumns> cell{};  // cell[c][r]
  bool operator==(const TextPage&) const = default;
};

using TextPageBytes = std::array<uint8_t, kTextPageBytes>;
TextPageBytes EncodeTextPage(const TextPage& page);
// Every byte is kept as stored, colour bytes above 15 included, so that a
// page read and written again is the same; whoever draws a cell limits its
// colour.
TextPage DecodeTextPage(std::span<const uint8_t, kTextPageBytes> bytes);

}  // namespace files
