/*
 * Converts a palette between its three colour arrays and the stored bytes, moves it to and from
 * record 1 of a file, and sends it to the display. Levels pass through as they are, with no check
 * of their range.
 */
#include "files/user_palette.h"

#include "platform/file_replacement.h"
#include "platform/graphics.h"
#include "platform/record_file.h"

namespace files {

PaletteBytes EncodePalette(const UserPalette& p) {
  PaletteBytes b{};
  for (int i = 0; i < 16; ++i) {
    // Colour 5 has its red at byte 5, its green at 21 and its blue at 37.
    b[i] = p.red[i];
    b[16 + i] = p.green[i];
    b[32 + i] = p.blue[i];
  }
  return b;
}

UserPalette DecodePalette(std::span<const uint8_t, kUserPaletteBytes> b) {
  UserPalette p;
  for (int i = 0; i < 16; ++i) {
    p.red[i] = b[i];
    p.green[i] = b[16 + i];
    p.blue[i] = b[32 + i];
  }
  return p;
}

UserPalette ReadPaletteFile(const std::string& file_name) {
  PaletteBytes b{};
  platform::ReadRecordAt(file_name, 1, b);
  return DecodePalette(b);
}

// Written anew, record 0 (zeros) and the palette, and put in place of the
// old file as one step.
void WritePaletteFile(const std::string& file_name, const UserPalette& palette) {
  platform::WriteNewRecordFile(file_name, 1, EncodePalette(palette));
}

// colour indexes the arrays unchecked, so it must be 0..15.
void ApplyPaletteColour(const UserPalette& p, int colour) {
  platform::SetDacColour(colour, p.red[colour], p.green[colour], p.blue[colour]);
  platform::SetPaletteEntry(colour, colour);
}

void ApplyPalette(const UserPalette& palette) {
  for (int i = 0; i < 16; ++i) ApplyPaletteColour(palette, i);
}

}  // namespace files
