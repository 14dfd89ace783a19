#pragma once
// How big the window is and where the 640 x 480 picture sits in it. A whole
// factor, where one fills the space well, makes every picture pixel a square
// of screen pixels; otherwise the picture is the largest 4:3 size that fits
// and the painter smooths only where a screen pixel straddles two picture
// pixels. Either way the pointer maps back onto the picture's pixels.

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

// The size of the window that fits the usable area best: the whole factor
// where it fills the space well, else the largest 4:3 picture in steps of
// 32 x 24 pixels (a scale in twentieths: 960 x 720 is 1.5), at least
// 640 x 480.
struct Size {
  int w = 0, h = 0;
};
Size FittingWindow(const Area& usable);

// The picture in a drawable of w x h pixels, centred with black around it:
// w x h pixels from (x, y); factor is the whole factor, or 0 where the
// picture is scaled by a fraction. A drawable smaller than the picture
// shows its top-left part at factor 1.
struct Placement {
  int x = 0, y = 0, w = 640, h = 480, factor = 1;
};
Placement PicturePlacement(int w, int h);

// A drawable pixel to the picture pixel under its centre, kept on the
// picture.
void DrawableToPicture(const Placement& p, int dx, int dy, int& x, int& y);

// The first drawable column (row) that shows picture column px (row py):
// where that pixel begins. px == 640 gives the picture's right edge.
int PictureToDrawableX(const Placement& p, int px);
int PictureToDrawableY(const Placement& p, int py);

}  // namespace platform::sdl
