/*
 * Parses a Hershey font file into 95 glyphs of polylines, then measures and draws text with them.
 * Reading fills a local font first, so the caller's font changes only when the whole set was good.
 * Measuring and drawing share the glyph lookup and the scale, which keeps a text's width in step
 * with the pen's advance.
 */
#include "platform/stroked_font.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/graphics.h"

namespace platform {
namespace {

constexpr size_t kMaxFontFileBytes = 1 << 20;

// The font has ASCII only; anything else is shown as a question mark.
const StrokedGlyph& GlyphFor(const StrokedFont& font, char ch) {
  // Where char is signed, bytes from 128 up would be negative; as unsigned they fall in the range
  // test below.
  const auto code = static_cast<unsigned char>(ch);
  if (code < 32 || code > 126) return font.glyphs['?' - 32];
  return font.glyphs[code - 32];
}

// Hershey files store numbers as letters counted from 'R': 'R' is 0, 'M' is -5 and 'W' is 5.
int Coordinate(char c) { return static_cast<unsigned char>(c) - 'R'; }

// Far off-screen positions stay far off-screen instead of wrapping round.
int ToPixel(double v) {
  constexpr double kFar = 1 << 30;
  return static_cast<int>(std::lround(std::fmax(-kFar, std::fmin(kFar, v))));
}

}  // namespace

bool ReadStrokedFont(const std::string& path, StrokedFont& font, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  if (text.size() > kMaxFontFileBytes) {
    error = path + " is too large for a Hershey font";
    return false;
  }

  std::istringstream lines(text);
  std::string line;
  StrokedFont result;
  size_t count = 0;
  // Stops once the set is full, so further lines in the file are ignored.
  while (count < result.glyphs.size() && std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.size() < 10) {
      error = path + " is not a Hershey font";
      return false;
    }
    int vertices = 0;
    try {
      vertices = std::stoi(line.substr(5, 3));
    } catch (...) {
      error = path + " is not a Hershey font";
      return false;
    }
    // Long glyphs continue on the following lines.
    const size_t wanted = 8 + 2 * static_cast<size_t>(vertices < 1 ? 1 : vertices);
    // The count includes the pair holding the left and right bounds: with 3 vertices, 8 header
    // characters and 6 more make 14, and the two points start at index 10.
    std::string more;
    while (line.size() < wanted && std::getline(lines, more)) {
      if (!more.empty() && more.back() == '\r') more.pop_back();
      line += more;
    }
    if (vertices < 1 || line.size() < wanted) {
      error = path + " has a broken glyph";
      return false;
    }
    StrokedGlyph& g = result.glyphs[count++];
    g.left = Coordinate(line[8]);
    g.right = Coordinate(line[9]);
    // A glyph with bounds alone, such as a space, keeps this one empty stroke: it draws nothing
    // but still advances the pen.
    g.strokes.emplace_back();
    for (size_t i = 10; i + 1 < wanted; i += 2) {
      // The pair " R" lifts the pen, so the next point starts a new polyline instead of joining
      // the last.
      if (line[i] == ' ' && line[i + 1] == 'R') {
        g.strokes.emplace_back();
        continue;
      }
      g.strokes.back().push_back(
          StrokePoint{static_cast<int8_t>(Coordinate(line[i])), static_cast<int8_t>(Coordinate(line[i + 1]))});
    }
  }
  if (count < result.glyphs.size()) {
    error = path + " holds fewer glyphs than the printable ASCII set";
    return false;
  }
  font = std::move(result);
  return true;
}

double StrokeScale(int size) { return 0.6 * (size < 1 ? 1 : size); }

int StrokedTextWidth(const StrokedFont& font, std::string_view text_cp437, int size) {
  int units = 0;
  for (const char ch : text_cp437) {
    const StrokedGlyph& g = GlyphFor(font, ch);
    units += g.right - g.left;
  }
  // Rounded once over the summed units, not per glyph, so rounding errors do not add up.
  return static_cast<int>(std::lround(units * StrokeScale(size)));
}

int StrokedTextHeight(int size) {
  // Capitals span 9 - (-12) = 21 units; at size 5 the scale is 3, which gives 63 pixels.
  return static_cast<int>(std::lround((kStrokedBaseline - kStrokedCapTop) * StrokeScale(size)));
}

void DrawStrokedText(const StrokedFont& font, int x, int y, std::string_view text_cp437, int size) {
  const double scale = StrokeScale(size);
  double pen_x = x;  // kept fractional so that long texts do not drift
  for (const char ch : text_cp437) {
    const StrokedGlyph& g = GlyphFor(font, ch);
    const auto px = [&](const StrokePoint& p) { return ToPixel(pen_x + (p.x - g.left) * scale); };
    const auto py = [&](const StrokePoint& p) { return ToPixel(y + (p.y - kStrokedCapTop) * scale); };
    for (const auto& stroke : g.strokes) {
      // A lone point has no segment for the loop below, so it is drawn as a line onto itself.
      if (stroke.size() == 1) DrawLine(px(stroke[0]), py(stroke[0]), px(stroke[0]), py(stroke[0]));
      for (size_t i = 1; i < stroke.size(); ++i) DrawLine(px(stroke[i - 1]), py(stroke[i - 1]), px(stroke[i]), py(stroke[i]));
    }
    pen_x += (g.right - g.left) * scale;
  }
}

}  // namespace platform
