#pragma once
// How big the window is and where the 640 x 480 picture sits in it: whole
// factors only, so every picture pixel is a square of screen pixels and the
// pointer maps back exactly.

namespace platform::sdl {

struct Area {
  int x = 0, y = 0, w = 0, h = 0;
};

// What a window manager adds above a window, so that a window that "fits"
// still shows its title bar. Side borders are thin or invisible: a
// 1280-pixel-wide screen takes the double-size window.
inline constexpr int kTitleBarPx = 40;

// The largest whole factor whose window, with its frame, fits the usable
// area of the display; at least 1.
int FittingScale(const Area& usable);

// The picture in a drawable of w x h pixels: the largest whole factor that
// fits (at least 1), centred; black lies around it.
struct Placement {
  int x = 0, y = 0, factor = 1;
};
Placement PicturePlacement(int w, int h);

// A drawable pixel to the picture pixel under it, kept on the picture.
void DrawableToPicture(const Placement& p, int dx, int dy, int& x, int& y);

}  // namespace platform::sdl
