#pragma once
// The drawing layer under every widget: graphics mode, bevelled frames,
// filled panels, centred text and saved screen rectangles.

#include <cstdint>
#include <string_view>

#include "core/module.h"
#include "ui/image_store.h"

namespace ui {

void InitGraphics();

// lineStyle 2 draws a double bevel, any other value a single one.
void DrawFrame(int x1, int y1, int x2, int y2, int top_left, int bottom_right, int fill, int filled, int line_style);
// Outline in border; with filled = 1 flood-filled from (x2 - 1, y2 - 1).
void FillPanel(int x1, int y1, int x2, int y2, int border, int fill, int filled);
// TextX, TextY := the top-left corner that centres text (8 x 8 font) in the
// rectangle, rounded to the nearest, halves to even.
void CentreText(core::Module& m, int x1, int y1, int x2, int y2, std::string_view text);
// Writes text in colour at (x, y) with the pointer hidden.
void WriteText(int x, int y, int colour, std::string_view text);
// The lines y1..y2 from x1 to x2 in colour, with the pointer hidden: a face
// laid down whatever its colour, where a flood fill needs a border of
// another colour.
void FillLines(int x1, int y1, int x2, int y2, int colour);
// CentreText, then WriteText at (TextX, TextY).
void WriteCentred(core::Module& m, int x1, int y1, int x2, int y2, int colour, std::string_view text);

void SaveRect(int x1, int y1, int x2, int y2, Image& image);
void RestoreRect(int x, int y, const Image& image);
void FreeRect(Image& image);
// Saves the rectangle into BoxBackground and clears it to colour 0.
void SaveBoxBackground(core::Module& m, int x1, int y1, int x2, int y2);
// Puts BoxBackground back at (x, y) and frees it.
void RestoreBoxBackground(core::Module& m, int x, int y);

int32_t RoundReal(double x);  // to nearest, halves to even

}  // namespace ui
