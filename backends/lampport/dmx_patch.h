#pragma once
// How the lamp byte reaches a DMX rig: each row of a patch sends one lamp
// line to one channel of one OLA universe, with a level for on and one for
// off. The text of a patch file, one row a line, "#" starting a comment:
//
//     # line  [universe:]channel  on  [off]
//     1  17   255
//     2  2:1  200  10
//
// A line is 1..8 (bit line - 1 of the lamp byte), a channel 1..512, a level
// 0..255 (off defaults to 0); a row without a universe takes the default
// one. A channel may be named only once.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kDmxChannels = 512;
inline constexpr int kLampLines = 8;

struct DmxPatchRow {
  int line = 0;  // 1..8
  unsigned universe = 0;
  int channel = 0;  // 1..512
  uint8_t on = 0, off = 0;
};

struct DmxPatch {
  std::vector<DmxPatchRow> rows;
  // Every frame carries this many channels; those no row names are 0.
  int frame_channels = kDmxChannels;
};

// Without a patch file: line n drives channel n of the universe, 255 on and
// 0 off, in frames of eight channels.
DmxPatch LampLinePatch(unsigned universe);

// Parses a patch file's text. On failure error_line is the number (from 1)
// of the line at fault, 0 when the fault is the file as a whole, and reason
// says what is wrong.
bool ParseDmxPatch(std::string_view text, unsigned default_universe, DmxPatch& patch, int& error_line,
                   std::string& reason);

// The rows of one universe, as the sender needs them.
struct DmxUniverseRows {
  unsigned universe = 0;
  std::vector<DmxPatchRow> rows;
};

// The universes of a patch in the order the patch first names them.
std::vector<DmxUniverseRows> PatchedUniverses(const DmxPatch& patch);

// The levels of one universe's frame while the lamp byte is byte; levels
// holds the frame's channels (channel 1 first).
void RenderDmxFrame(const DmxUniverseRows& universe, uint8_t byte, std::span<uint8_t> levels);

}  // namespace platform
