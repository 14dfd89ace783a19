/*
 * Converts a text page to its stored bytes and back; a column takes 24 bytes and a cell two, so
 * cell[2][3] lies at bytes 54 and 55.
 */
#include "files/text_page.h"

namespace files {

TextPageBytes EncodeTextPage(const TextPage& page) {
  TextPageBytes b{};
  for (int c = 0; c < kTextColumns; ++c)
    for (int r = 0; r < kTextRows; ++r) {
      b[24 * c + 2 * r] = page.cell[c][r].character;
      b[24 * c + 2 * r + 1] = page.cell[c][r].colour;
    }
  return b;
}

TextPage DecodeTextPage(std::span<const uint8_t, kTextPageBytes> b) {
  TextPage page;
  for (int c = 0; c < kTextColumns; ++c)
    for (int r = 0; r < kTextRows; ++r) page.cell[c][r] = {b[24 * c + 2 * r], b[24 * c + 2 * r + 1]};
  return page;
}

}  // namespace files
