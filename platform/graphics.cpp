#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/font_8x8.h"
#include "platform/stroked_font.h"
#include "platform/surface.h"

namespace platform {
namespace {

struct GraphicsState {
  bool in_graphics = false;
  int draw_colour = 15;
  FillSettings fill;
  TextSettings text;
};

GraphicsState& State() {
  static GraphicsState state;
  return state;
}

void ResetSettings() {
  GraphicsState& s = State();
  s.draw_colour = 15;
  s.fill = FillSettings{};
  s.text = TextSettings{};
}

// Fonts are read once; a path that failed is not read again on every text.
struct FontCache {
  std::optional<Font8x8> bitmap;
  std::string bitmap_path, bitmap_failed;
  std::optional<StrokedFont> stroked;
  std::string stroked_path, stroked_failed;
};

FontCache& Fonts() {
  static FontCache fonts;
  return fonts;
}

std::string PathFromEnvironment(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  return (value != nullptr && *value != '\0') ? std::string(value) : std::string(fallback);
}

bool EnsureBitmapFont(std::string* message) {
  FontCache& f = Fonts();
  const std::string path = PathFromEnvironment("ORVALUX_CONSOLE_FONT", kConsoleFontPath);
  if (f.bitmap && f.bitmap_path == path) return true;
  if (message == nullptr && f.bitmap) return true;  // drawing keeps the font it has
  if (message == nullptr && f.bitmap_failed == path) return false;
  Font8x8 font;
  std::string error;
  if (!ReadFont8x8(path, font, error)) {
    f.bitmap_failed = path;
    if (message != nullptr)
      *message = "the 8 x 8 font is missing (" + error + "); install the Debian package console-setup-linux";
    return false;
  }
  f.bitmap = font;
  f.bitmap_path = path;
  return true;
}

bool EnsureStrokedFont(std::string* message) {
  FontCache& f = Fonts();
  const std::string path = PathFromEnvironment("ORVALUX_STROKED_FONT", kStrokedFontPath);
  if (f.stroked && f.stroked_path == path) return true;
  if (message == nullptr && f.stroked) return true;
  if (message == nullptr && f.stroked_failed == path) return false;
  StrokedFont font;
  std::string error;
  if (!ReadStrokedFont(path, font, error)) {
    f.stroked_failed = path;
    if (message != nullptr)
      *message = "the stroked font is missing (" + error + "); install the Debian package hershey-fonts-data";
    return false;
  }
  f.stroked = std::move(font);
  f.stroked_path = path;
  return true;
}

void Plot(int64_t x, int64_t y, int colour) {
  if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight)
    Screen().SetPixel(static_cast<int>(x), static_cast<int>(y), static_cast<uint8_t>(colour));
}

// One row from x1 to x2 (either order), clipped.
void Span(int64_t x1, int64_t x2, int64_t y, int colour) {
  if (y < 0 || y >= kScreenHeight) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max<int64_t>(x1, 0);
  x2 = std::min<int64_t>(x2, kScreenWidth - 1);
  Surface& s = Screen();
  for (int64_t x = x1; x <= x2; ++x) s.SetPixel(static_cast<int>(x), static_cast<int>(y), static_cast<uint8_t>(colour));
}

// Cuts a line far outside the screen down to a box just around it, so that
// stepping along it stays short; ordinary lines are stepped untouched.
bool ClipFarLine(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) {
  constexpr int64_t kNear = 1 << 15;
  const auto near = [](int64_t v) { return v > -kNear && v < kNear; };
  if (near(x1) && near(y1) && near(x2) && near(y2)) return true;
  const double lo_x = -2, hi_x = kScreenWidth + 1, lo_y = -2, hi_y = kScreenHeight + 1;
  const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
  double t0 = 0, t1 = 1;
  const auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  const double sx = static_cast<double>(x1), sy = static_cast<double>(y1);
  if (!clip(-dx, sx - lo_x) || !clip(dx, hi_x - sx) || !clip(-dy, sy - lo_y) || !clip(dy, hi_y - sy)) return false;
  const int64_t nx1 = std::llround(sx + t0 * dx), ny1 = std::llround(sy + t0 * dy);
  const int64_t nx2 = std::llround(sx + t1 * dx), ny2 = std::llround(sy + t1 * dy);
  x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
  return true;
}

int64_t Abs64(int v) { return v < 0 ? -static_cast<int64_t>(v) : v; }

// Radii reach 2^31, so the squares of the ellipse equation need 128 bits.
__extension__ typedef __int128 Wide;

// The largest x in 0..hi for which holds(x), where holds is true up to
// some point and false after it; -1 when it holds nowhere.
template <class Holds>
int64_t LargestWhere(int64_t hi, Holds holds) {
  int64_t lo = -1;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo + 1) / 2;
    if (holds(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// Half the width of row d (counted from the centre) of the ellipse with
// radii a and b, by the midpoint rule: where the curve is flat each column
// takes the row nearest the curve, where it is steep each row the column
// nearest it. -1 beyond the ellipse.
int64_t EllipseHalfWidth(int64_t a, int64_t b, int64_t d) {
  if (d > b) return -1;
  if (a == 0 || b == 0) return a;
  const Wide a2 = Wide{a} * a, b2 = Wide{b} * b;
  // Flat part: the columns whose midpoint between rows d - 1 and d lies
  // inside, 4 b^2 x^2 < a^2 (4 b^2 - (2d - 1)^2). Each side stays below
  // 2^127.
  const Wide flat_room = a2 * (4 * b2 - Wide{2 * d - 1} * (2 * d - 1));
  const int64_t flat = LargestWhere(a, [&](int64_t x) { return 4 * b2 * x * x < flat_room; });
  if (b2 * flat < a2 * d) return flat;
  // Steep part: the column whose midpoint with its outer neighbour lies
  // inside, b^2 (2x - 1)^2 <= 4 a^2 (b^2 - d^2).
  const Wide steep_room = 4 * a2 * (b2 - Wide{d} * d);
  return std::max<int64_t>(0, LargestWhere(a, [&](int64_t x) { return b2 * Wide{2 * x - 1} * (2 * x - 1) <= steep_room; }));
}

// The half widths of rows 0 .. b + 1 of the last ellipse that fits the
// screen: the lamp strip draws the same lamp again and again.
class HalfWidths {
 public:
  int64_t At(int64_t a, int64_t b, int64_t d) {
    if (b > kScreenHeight) return EllipseHalfWidth(a, b, d);
    if (a != a_ || b != b_) {
      a_ = a;
      b_ = b;
      widths_.resize(size_t(b + 2));
      for (int64_t k = 0; k <= b + 1; ++k) widths_[size_t(k)] = EllipseHalfWidth(a, b, k);
    }
    return widths_[size_t(d)];
  }

 private:
  int64_t a_ = -1, b_ = -1;
  std::vector<int64_t> widths_;
};

}  // namespace

bool LoadFonts(std::string& message) {
  message.clear();
  return EnsureBitmapFont(&message) && EnsureStrokedFont(&message);
}

void ResetGraphics() {
  GraphicsState& s = State();
  s.in_graphics = false;
  ResetSettings();
  Screen().ResetRegisters();
  Screen().Clear(0);
}

void EnterGraphics() {
  // Setting the mode resets the registers and the drawing settings.
  State().in_graphics = true;
  ResetSettings();
  Screen().ResetRegisters();
  Screen().Clear(0);
}

void LeaveGraphics() {
  State().in_graphics = false;
  Screen().MarkDirty();
}

bool InGraphics() { return State().in_graphics; }

void ClearScreen() { Screen().Clear(0); }

int GetMaxX() { return State().in_graphics ? kScreenWidth - 1 : 79; }
int GetMaxY() { return State().in_graphics ? kScreenHeight - 1 : 24; }

void SetDrawColour(int colour) {
  if (colour >= 0 && colour <= 15) State().draw_colour = colour;
}

int GetDrawColour() { return State().draw_colour; }

void DrawLine(int x1, int y1, int x2, int y2) {
  Screen().MarkDirty();
  const int colour = State().draw_colour;
  if (y1 == y2) return Span(x1, x2, y1, colour);
  int64_t ax = x1, ay = y1, bx = x2, by = y2;
  if (!ClipFarLine(ax, ay, bx, by)) return;
  const int64_t dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  const int64_t step_x = ax < bx ? 1 : -1, step_y = ay < by ? 1 : -1;
  int64_t err = dx + dy;
  while (true) {
    Plot(ax, ay, colour);
    if (ax == bx && ay == by) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) err += dy, ax += step_x;
    if (e2 <= dx) err += dx, ay += step_y;
  }
}

void DrawRectangle(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y1);
  DrawLine(x2, y1, x2, y2);
  DrawLine(x2, y2, x1, y2);
  DrawLine(x1, y2, x1, y1);
}

void PutPixel(int x, int y, int colour) {
  Screen().MarkDirty();
  Plot(x, y, colour);
}

int GetPixel(int x, int y) { return Surface::Inside(x, y) ? Screen().Pixel(x, y) : 0; }

void SetFillStyle(FillPattern pattern, int colour) {
  FillSettings& f = State().fill;
  f.pattern = pattern;
  // An invalid colour (a damaged set-up, say) keeps the one in use.
  if (colour >= 0 && colour <= 15) f.colour = colour;
}

FillSettings GetFillSettings() { return State().fill; }

static int EffectiveFillColour() {
  const FillSettings& f = State().fill;
  return f.pattern == FillPattern::Solid ? f.colour : 0;
}

void FloodFill(int x, int y, int border_colour) {
  Surface& s = Screen();
  s.MarkDirty();
  const int colour = EffectiveFillColour();
  if (!Surface::Inside(x, y) || s.Pixel(x, y) == border_colour || colour == border_colour) return;

  static std::vector<uint8_t> visited;
  visited.assign(size_t{kScreenWidth} * kScreenHeight, 0);
  const auto fillable = [&](int px, int py) {
    return !visited[size_t(py) * kScreenWidth + px] && s.Pixel(px, py) != border_colour;
  };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!fillable(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && fillable(left - 1, sy)) --left;
    while (right < kScreenWidth - 1 && fillable(right + 1, sy)) ++right;
    for (int i = left; i <= right; ++i) {
      visited[size_t(sy) * kScreenWidth + i] = 1;
      s.SetPixel(i, sy, static_cast<uint8_t>(colour));
    }
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool in_run = false;
      for (int i = left; i <= right; ++i) {
        const bool open = fillable(i, ny);
        if (open && !in_run) seeds.emplace_back(i, ny);
        in_run = open;
      }
    }
  }
}

void FillEllipse(int cx, int cy, int rx, int ry) {
  Screen().MarkDirty();
  const int outline = State().draw_colour, inside = EffectiveFillColour();
  const int64_t a = Abs64(rx), b = Abs64(ry);
  const int64_t first = std::max<int64_t>(-b, -int64_t{cy}), last = std::min<int64_t>(b, kScreenHeight - 1 - int64_t{cy});
  static HalfWidths half_widths;
  for (int64_t dy = first; dy <= last; ++dy) {
    const int64_t d = dy < 0 ? -dy : dy, y = cy + dy;
    const int64_t w = half_widths.At(a, b, d);
    // The outline covers what the next row outwards does not, so it stays
    // closed; the top and bottom rows are all outline.
    const int64_t inner = std::min(w, half_widths.At(a, b, d + 1) + 1);
    if (inner > 0) Span(cx - inner + 1, cx + inner - 1, y, inside);
    Span(cx - w, cx - inner, y, outline);
    Span(cx + inner, cx + w, y, outline);
  }
}

void SetTextStyle(int font, int size) {
  TextSettings& t = State().text;
  t.font = font;
  t.size = std::clamp(size, 1, 10);
}

void SetTextAlignment(HAlign horizontal, VAlign vertical) {
  TextSettings& t = State().text;
  t.horizontal = horizontal;
  t.vertical = vertical;
}

TextSettings GetTextSettings() { return State().text; }

int TextWidth(std::string_view text_cp437) {
  const TextSettings& t = State().text;
  if (t.font != kDefaultFont) return EnsureStrokedFont(nullptr) ? StrokedTextWidth(*Fonts().stroked, text_cp437, t.size) : 0;
  const uint64_t width = uint64_t{8} * static_cast<uint64_t>(t.size) * text_cp437.size();
  return static_cast<int>(std::min<uint64_t>(width, 1u << 30));
}

int TextHeight() {
  const TextSettings& t = State().text;
  return t.font != kDefaultFont ? StrokedTextHeight(t.size) : 8 * t.size;
}

void DrawText(int x, int y, std::string_view text_cp437) {
  Screen().MarkDirty();
  const TextSettings& t = State().text;
  const int64_t left = t.horizontal == HAlign::Centre ? int64_t{x} - TextWidth(text_cp437) / 2 : x;
  if (t.font != kDefaultFont) {
    if (EnsureStrokedFont(nullptr))
      DrawStrokedText(*Fonts().stroked, static_cast<int>(std::clamp<int64_t>(left, -(1 << 30), 1 << 30)), y, text_cp437,
                      t.size);
    return;
  }
  if (!EnsureBitmapFont(nullptr)) return;
  const Font8x8& font = *Fonts().bitmap;
  const int colour = State().draw_colour, scale = t.size, cell = 8 * scale;
  for (size_t i = 0; i < text_cp437.size(); ++i) {
    const int64_t cx = left + static_cast<int64_t>(i) * cell;
    if (cx >= kScreenWidth) break;
    if (cx + cell <= 0 || int64_t{y} + cell <= 0 || y >= kScreenHeight) continue;
    const Glyph8x8& glyph = font.glyphs[static_cast<unsigned char>(text_cp437[i])];
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        if (!(glyph[row] & (0x80 >> col))) continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) Plot(cx + col * scale + dx, int64_t{y} + row * scale + dy, colour);
      }
  }
}

void SetDacColour(int index, int red, int green, int blue) { Screen().SetDac(index, red, green, blue); }

void SetPaletteEntry(int reg, int value) { Screen().SetAttribute(reg, value); }

}  // namespace platform
