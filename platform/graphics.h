#pragma once
// The graphics service every drawing routine stands on: a 16-colour
// 640 x 480 mode with a drawing colour, a fill colour, text in the 8 x 8
// font (code page 437) or in the stroked decorative font, flood fill,
// filled ellipses, and the colour registers. Clipped to the screen.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Loads the 8 x 8 and the stroked font from their Debian packages. Returns
// false and fills message with one line naming the missing package.
bool LoadFonts(std::string& message);

// Start state of the service (settings, registers, a cleared surface, text
// mode); called when a front end is installed.
void ResetGraphics();

void EnterGraphics();   // 640 x 480, cleared to colour 0, standard registers
void LeaveGraphics();   // back to the text screen
bool InGraphics();
void ClearScreen();
int GetMaxX();          // 639 in graphics mode, 79 on the text screen
int GetMaxY();

void SetDrawColour(int colour);
int GetDrawColour();
void DrawLine(int x1, int y1, int x2, int y2);
void DrawRectangle(int x1, int y1, int x2, int y2);
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);

enum class FillPattern : uint8_t { Empty = 0, Solid = 1 };
struct FillSettings {
  FillPattern pattern = FillPattern::Solid;
  int colour = 15;
};
void SetFillStyle(FillPattern pattern, int colour);
FillSettings GetFillSettings();
void FloodFill(int x, int y, int border_colour);
void FillEllipse(int cx, int cy, int rx, int ry);

enum class HAlign : uint8_t { Left = 0, Centre = 1 };
enum class VAlign : uint8_t { Top = 2 };
inline constexpr int kDefaultFont = 0;   // the 8 x 8 bitmap font
inline constexpr int kGothicFont = 4;    // the stroked black-letter face
struct TextSettings {
  int font = kDefaultFont;
  int size = 1;  // magnification
  HAlign horizontal = HAlign::Left;
  VAlign vertical = VAlign::Top;
};
void SetTextStyle(int font, int size);
void SetTextAlignment(HAlign horizontal, VAlign vertical);
TextSettings GetTextSettings();
// Writes code page 437 text in the drawing colour; only the glyphs' set
// pixels change.
void DrawText(int x, int y, std::string_view text_cp437);
// Width in pixels of a text in the current style.
int TextWidth(std::string_view text_cp437);
// Height in pixels of a line in the current style: 8 per size for the
// bitmap font, the capitals for the stroked font.
int TextHeight();

void SetDacColour(int index, int red, int green, int blue);
void SetPaletteEntry(int reg, int value);

}  // namespace platform
