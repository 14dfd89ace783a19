#pragma once
// Text pages as the text editor and the help draw them: cell (c, r) at
// (112 + 8c, 114 + 12r) of the window as it was opened, a full block in the
// paper colour under the cell's character in the cell's colour.

#include <cstdint>

#include "files/text_page.h"
#include "ui/window.h"

namespace screens {

inline constexpr int kCellX = 112, kCellY = 114;
inline constexpr int kCellWidth = 8, kCellHeight = 12;

// A colour byte from outside may be anything; what it draws is one of the
// 16 colours, while the page keeps the byte itself.
inline int ShownColour(uint8_t colour) { return colour > 15 ? 15 : colour; }

void DrawTextCell(const files::TextPage& page, int c, int r, int paper_colour, ui::Offset at = {});
void DrawTextRow(const files::TextPage& page, int r, int paper_colour, ui::Offset at = {});
void DrawTextPage(const files::TextPage& page, int paper_colour, ui::Offset at = {});

}  // namespace screens
