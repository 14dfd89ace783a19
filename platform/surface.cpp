/*
 * Holds the picture as colour numbers and turns them into hues only when asked, through attribute
 * register and then DAC entry. Changing a register therefore recolours the picture without
 * rewriting a pixel: it sets the dirty flag but marks no rows as touched, while clearing marks
 * them all.
 */
#include "platform/surface.h"

#include <bit>

namespace platform {
namespace {

// The 16 hues of the standard VGA text and graphics palette, 6-bit levels.
constexpr DacColour kStandardHues[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

}  // namespace

Surface::Surface() { ResetRegisters(); }

void Surface::Clear(uint8_t colour) {
  pixels_.fill(colour & 15);
  dirty_ = true;
  touched_ = AllRows();
}

// Row 70 is bit 6 of word 1, found as 64 + 6. With no row touched this returns 480 and
// touched_bottom -1, so top > bottom.
int Surface::touched_top() const {
  for (size_t w = 0; w < touched_.size(); ++w)
    if (touched_[w]) return int(w * 64) + std::countr_zero(touched_[w]);
  return kScreenHeight;
}

int Surface::touched_bottom() const {
  for (size_t w = touched_.size(); w-- > 0;)
    if (touched_[w]) return int(w * 64) + 63 - std::countl_zero(touched_[w]);
  return -1;
}

void Surface::SetDac(int index, int red, int green, int blue) {
  if (index < 0 || index > 15) return;
  dac_[index] = DacColour{static_cast<uint8_t>(red & 63), static_cast<uint8_t>(green & 63),
                          static_cast<uint8_t>(blue & 63)};
  dirty_ = true;  // the picture looks different now
}

void Surface::SetAttribute(int reg, int value) {
  if (reg < 0 || reg > 15) return;
  // Only 16 DAC entries exist here, so the register selects one of them.
  attribute_[reg] = static_cast<uint8_t>(value & 15);
  dirty_ = true;
}

void Surface::ResetRegisters() {
  for (int i = 0; i < 16; ++i) {
    dac_[i] = kStandardHues[i];
    attribute_[i] = static_cast<uint8_t>(i);
  }
  dirty_ = true;
}

// Adding 31, half of 63, rounds to the nearest level: 42 gives 10741 / 63 = 170, and 63 gives
// exactly 255.
uint8_t Surface::Scale6To8(int level) { return static_cast<uint8_t>(((level & 63) * 255 + 31) / 63); }

Rgb8 Surface::Shown(int colour) const {
  const DacColour d = dac_[attribute_[colour & 15] & 15];
  return Rgb8{Scale6To8(d.red), Scale6To8(d.green), Scale6To8(d.blue)};
}

// Built on the first call, so other static initialisers may use it whatever their order.
Surface& Screen() {
  static Surface surface;
  return surface;
}

}  // namespace platform
