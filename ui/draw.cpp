/*
 * Paints frames, panels and text straight onto the screen and moves screen rectangles to and from
 * the image store. Functions that touch pixels hold a PointerHidden for the length of the work, so
 * the mouse pointer is neither painted over nor saved into an image. Centred text passes through
 * TextX and TextY of the module, which keep the last position. The module has a single
 * BoxBackground, so each save must be restored before the next one replaces it.
 */
#include "ui/draw.h"

#include <cmath>
#include <limits>

#include "platform/graphics.h"
#include "platform/mouse.h"

namespace ui {
namespace {

using platform::PointerHidden;

constexpr int kCharPx = 8;

}  // namespace

void InitGraphics() { platform::EnterGraphics(); }

void DrawFrame(int x1, int y1, int x2, int y2, int top_left, int bottom_right, int fill, int filled, int line_style) {
  PointerHidden hidden;
  platform::SetDrawColour(0);
  platform::DrawRectangle(x1, y1, x2, y2);
  if (filled == 1) {
    // The inner outline only bounds the fill and vanishes under the bevel.
    // It must differ from the fill colour, or nothing would be filled.
    const int bound = fill == 1 ? 0 : 1;
    // For a frame from (10, 10) to (50, 30) the inner outline runs from (11, 11) to (49, 29) and
    // the flood starts at (48, 28).
    FillPanel(x1 + 1, y1 + 1, x2 - 1, y2 - 1, bound, fill, 1);
  }
  platform::SetDrawColour(top_left);
  platform::DrawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  platform::DrawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
  if (line_style == 2) {
    platform::DrawLine(x1 + 2, y1 + 2, x2 - 2, y1 + 2);
    platform::DrawLine(x1 + 2, y1 + 2, x1 + 2, y2 - 2);
  }
  // Drawn after the top and left lines, so the two shared corners take bottom_right.
  platform::SetDrawColour(bottom_right);
  platform::DrawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  platform::DrawLine(x2 - 1, y2 - 1, x1 + 1, y2 - 1);
  if (line_style == 2) {
    platform::DrawLine(x2 - 2, y1 + 2, x2 - 2, y2 - 2);
    platform::DrawLine(x2 - 2, y2 - 2, x1 + 2, y2 - 2);
  }
}

void FillPanel(int x1, int y1, int x2, int y2, int border, int fill, int filled) {
  PointerHidden hidden;
  platform::SetDrawColour(border);
  platform::DrawRectangle(x1, y1, x2, y2);
  if (filled == 1) {
    platform::SetFillStyle(platform::FillPattern::Solid, fill);
    // The start point must lie inside the outline, so x2 - x1 and y2 - y1 have to be at least 2.
    platform::FloodFill(x2 - 1, y2 - 1, border);
  }
}

void FillLines(int x1, int y1, int x2, int y2, int colour) {
  PointerHidden hidden;
  platform::SetDrawColour(colour);
  for (int y = y1; y <= y2; ++y) platform::DrawLine(x1, y, x2, y);
}

void CentreText(core::Module& m, int x1, int y1, int x2, int y2, std::string_view text) {
  // Five characters take 40 pixels; from 0 to 101 that leaves 30.5, which rounds to the even 30.
  // Text wider than the rectangle starts left of x1.
  const double width = static_cast<double>(text.size()) * kCharPx;
  m.TextX = static_cast<int16_t>(RoundReal((static_cast<double>(x2) - x1 - width) * 0.5 + x1));
  m.TextY = static_cast<int16_t>(RoundReal((static_cast<double>(y2) - y1 - kCharPx) * 0.5 + y1));
}

void WriteText(int x, int y, int colour, std::string_view text) {
  PointerHidden hidden;
  platform::SetDrawColour(colour);
  platform::DrawText(x, y, text);
}

void WriteCentred(core::Module& m, int x1, int y1, int x2, int y2, int colour, std::string_view text) {
  CentreText(m, x1, y1, x2, y2, text);
  WriteText(m.TextX, m.TextY, colour, text);
}

void SaveRect(int x1, int y1, int x2, int y2, Image& image) {
  // Releases whatever the image held before. If the size is 0 the image stays unallocated, and
  // both GetImage and a later PutImage do nothing.
  AllocImage(image, platform::ImageSize(x1, y1, x2, y2));
  PointerHidden hidden;
  GetImage(x1, y1, x2, y2, image);
}

void RestoreRect(int x, int y, const Image& image) {
  PointerHidden hidden;
  PutImage(x, y, image, platform::PutMode::Copy);
}

void FreeRect(Image& image) { FreeImage(image); }

void SaveBoxBackground(core::Module& m, int x1, int y1, int x2, int y2) {
  AllocImage(m.BoxBackground, platform::ImageSize(x1, y1, x2, y2));
  PointerHidden hidden;
  GetImage(x1, y1, x2, y2, m.BoxBackground);
  // Each pixel is XORed with its own saved colour, as in 9 ^ 9 = 0, so the position must be the
  // one just saved.
  PutImage(x1, y1, m.BoxBackground, platform::PutMode::Xor);
}

void RestoreBoxBackground(core::Module& m, int x, int y) {
  {
    PointerHidden hidden;
    PutImage(x, y, m.BoxBackground, platform::PutMode::Copy);
  }
  FreeImage(m.BoxBackground);
}

int32_t RoundReal(double x) {
  // Out-of-range values would make the conversion undefined.
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);
  // Both limits are exact as doubles, and infinities end here too.
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

}  // namespace ui
