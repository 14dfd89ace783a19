#pragma once
// The 640 x 480 surface of colour numbers 0..15 and the 16 colour registers
// that give them their hues. Drawing writes colour numbers only; the front
// ends show each pixel through the registers.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct DacColour {
  uint8_t red = 0, green = 0, blue = 0;  // 6-bit levels, 0..63
};

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
};

// A set of the screen's rows, bit y & 63 of word y >> 6 for row y.
using RowMask = std::array<uint64_t, (kScreenHeight + 63) / 64>;
inline bool HasRow(const RowMask& rows, int y) { return (rows[size_t(y) >> 6] >> (y & 63)) & 1; }
constexpr RowMask AllRows() {
  RowMask all{};
  for (int y = 0; y < kScreenHeight; ++y) all[size_t(y) >> 6] |= uint64_t(1) << (y & 63);
  return all;
}

class Surface {
 public:
  Surface();

  uint8_t Pixel(int x, int y) const { return pixels_[y * kScreenWidth + x]; }
  void SetPixel(int x, int y, uint8_t colour) {
    pixels_[y * kScreenWidth + x] = colour & 15;
    dirty_ = true;
    touched_[size_t(y) >> 6] |= uint64_t(1) << (y & 63);
  }
  static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

  void Clear(uint8_t colour = 0);

  // Colour register ("DAC") i, 6-bit components; values above 63 are cut to
  // their low six bits as the hardware would.
  void SetDac(int index, int red, int green, int blue);
  DacColour Dac(int index) const { return dac_[index & 15]; }
  // Attribute register: colour number reg shows DAC entry value.
  void SetAttribute(int reg, int value);
  int Attribute(int reg) const { return attribute_[reg & 15]; }
  // The standard 16 VGA hues, attribute i -> DAC i.
  void ResetRegisters();

  // What colour number c looks like now, 6-bit levels scaled as v*255/63.
  Rgb8 Shown(int colour) const;
  static uint8_t Scale6To8(int level);

  const uint8_t* Data() const { return pixels_.data(); }
  bool dirty() const { return dirty_; }
  void MarkDirty() { dirty_ = true; }
  void ClearDirty() {
    dirty_ = false;
    touched_.fill(0);
  }
  // The rows written since ClearDirty, a bit each. A front end copies and
  // compares only these with what it showed.
  const RowMask& touched_rows() const { return touched_; }
  // The first and the last of them; none when top > bottom.
  int touched_top() const;
  int touched_bottom() const;

 private:
  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  std::array<DacColour, 16> dac_{};
  std::array<uint8_t, 16> attribute_{};
  bool dirty_ = true;
  RowMask touched_ = AllRows();
};

// The one surface of the program.
Surface& Screen();

}  // namespace platform
