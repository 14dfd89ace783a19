#pragma once
// The 640 x 480 surface of colour numbers 0..15 and the 16 colour registers
// that give them their hues. Drawing writes colour numbers only; the front
// ends show each pixel through the registers.

#include <array>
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

class Surface {
 public:
  Surface();

  uint8_t Pixel(int x, int y) const { return pixels_[y * kScreenWidth + x]; }
  void SetPixel(int x, int y, uint8_t colour) {
    pixels_[y * kScreenWidth + x] = colour & 15;
    dirty_ = true;
    if (y < touched_top_) touched_top_ = y;
    if (y > touched_bottom_) touched_bottom_ = y;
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
    touched_top_ = kScreenHeight;
    touched_bottom_ = -1;
  }
  // The rows written since ClearDirty, top to bottom; none when top > bottom.
  // A front end compares only these with what it showed.
  int touched_top() const { return touched_top_; }
  int touched_bottom() const { return touched_bottom_; }

 private:
  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  std::array<DacColour, 16> dac_{};
  std::array<uint8_t, 16> attribute_{};
  bool dirty_ = true;
  int touched_top_ = 0, touched_bottom_ = kScreenHeight - 1;
};

// The one surface of the program.
Surface& Screen();

}  // namespace platform
