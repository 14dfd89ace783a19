/*
 * Paints a text page cell by cell: a page is drawn as rows and a row as cells, and both end in the
 * one routine that works out a cell's pixel position, so a single cell and a full page land on the
 * same grid.
 */
#include "screens/text/text_page_view.h"

#include <string>

#include "platform/graphics.h"
#include "platform/mouse.h"

namespace screens {
namespace {

void DrawCellAt(const files::TextCell& cell, int x, int y, int paper_colour) {
  // The block comes first and wipes the cell's old character; drawn second, it would cover the new
  // one.
  platform::SetDrawColour(paper_colour);
  platform::DrawText(x, y, std::string(1, char(files::kBlankCharacter)));
  platform::SetDrawColour(ShownColour(cell.colour));
  platform::DrawText(x, y, std::string(1, char(cell.character)));
}

}  // namespace

void DrawTextCell(const files::TextPage& page, int c, int r, int paper_colour, ui::Offset at) {
  platform::PointerHidden hidden;
  DrawCellAt(page.cell[c][r], kCellX + kCellWidth * c + at.dx, kCellY + kCellHeight * r + at.dy, paper_colour);
}

void DrawTextRow(const files::TextPage& page, int r, int paper_colour, ui::Offset at) {
  platform::PointerHidden hidden;
  for (int c = 0; c < files::kTextColumns; ++c) DrawTextCell(page, c, r, paper_colour, at);
}

void DrawTextPage(const files::TextPage& page, int paper_colour, ui::Offset at) {
  platform::PointerHidden hidden;
  for (int r = 0; r < files::kTextRows; ++r) DrawTextRow(page, r, paper_colour, at);
}

}  // namespace screens
