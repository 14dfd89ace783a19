/*
 * Draws the arrow from its text rows into a 32-bit surface, each character becoming a square of
 * scale by scale pixels, and makes a colour cursor from it. A failure at either SDL step gives
 * null.
 */
#include "frontends/sdl/arrow_cursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::sdl {
namespace {

// B rim, W body, anything else clear; the hot spot is the tip.
constexpr const char* kArrow[] = {
    "B",           "BB",         "BWB",         "BWWB",        "BWWWB",
    "BWWWWB",      "BWWWWWB",    "BWWWWWWB",    "BWWWWWWWB",   "BWWWWWWWWB",
    "BWWWWWBBBBB", "BWWBWWB",    "BWB BWWB",    "BB  BWWB",    "B    BWWB",
    "     BWWB",   "      BWWB", "      BWWB", "       BB",
};
constexpr int kArrowHeight = int(sizeof(kArrow) / sizeof(kArrow[0]));
// The longest row sets this; shorter rows are filled out with clear pixels.
constexpr int kArrowWidth = 11;

}  // namespace

SDL_Cursor* MakeArrowCursor(int scale) {
  // At least 1, since the loops divide by scale: at scale 2, pixels 4 and 5 both show column 2.
  scale = std::clamp(scale, 1, 16);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kArrowWidth * scale, kArrowHeight * scale, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    const char* art = kArrow[y / scale];
    size_t art_len = std::strlen(art);
    for (int x = 0; x < surface->w; ++x) {
      size_t ax = size_t(x / scale);
      char c = ax < art_len ? art[ax] : ' ';
      row[x] = c == 'B' ? 0xFF000000u : c == 'W' ? 0xFFFFFFFFu : 0x00000000u;
    }
  }
  SDL_UnlockSurface(surface);
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, 0, 0);
  // SDL's cursor keeps no hold on the surface.
  SDL_FreeSurface(surface);
  return cursor;
}

}  // namespace platform::sdl
