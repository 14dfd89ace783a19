/*
 * A small drawing window: Setup lays out the paper, its rulers, the buttons and the colour fields,
 * and their ids come back through HandleCommand. Colour fields and tool icons only change
 * drawing_colour_ and tool_; a click on the paper then runs a polling loop that paints straight
 * onto the screen until the button state changes. Setup draws at the window's home position, while
 * later drawing adds WindowOffset because the window may have been dragged.
 */
#include "screens/paint/paint_tool.h"

#include <string>

#include "core/widget_id.h"
#include "files/saved_file_names.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "screens/dialogs/file_dialog.h"
#include "screens/setup/palette_editor.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/icon.h"
#include "ui/window.h"

namespace screens {
namespace {

// Opening, the offset lookup, the close id and ClosePage must all name the same page.
constexpr int kPage = 4;
constexpr int kColourCount = 12;
// The tool keeps no picture; the dialogs only offer these names.
constexpr files::SavedFileKind kPictureFiles{"*.PIC", ".PIC", ""};

// The paper and the part of it that is drawn on.
constexpr int kPaperX1 = 60, kPaperY1 = 130, kPaperX2 = 510, kPaperY2 = 430;
// Two pixels in from the paper's edges, so that CleanPaper does not fill over the border where the
// frame runs.
constexpr int kInsideX1 = 62, kInsideY1 = 132, kInsideX2 = 508, kInsideY2 = 428;

struct PushButton {
  const char* caption;
  const char* id;
  int x1, x2;
};

// Nothing is stored, so "Undo last Step" can only offer the open dialog.
constexpr PushButton kBottomRow[] = {
    {"Open Datei", "QOR_Load", 42, 142},      {"Close Datei", "QOR_Save", 142, 242},
    {"Palette", "QOR_Palette", 242, 342},     {"Clean Paper", "Tol_CleanPaper", 342, 442},
    {"Undo last Step", "QOR_Load", 442, 609},
};

struct ToolIcon {
  int icon, x, y;
  const char* id;
};

// The first two share their ids with the bottom row, so icon and button reach the same branch of
// HandleCommand.
constexpr ToolIcon kTools[] = {
    {2, 516, 116, "QOR_Load"},
    {3, 551, 116, "QOR_Save"},
    {4, 516, 151, "Tol_PixelMod"},
    {5, 551, 151, "Tol_FreeHand"},
};

}  // namespace

void PaintTool::Setup() {
  // When this returns false nothing more is set up, and colour and tool keep their former values.
  if (!ui::OpenMenuWindow(*this, kPage, 41, 110, 610, 450, 11, 8, 3, 3, "QOR Pixwerk Version 1.1", "PLAYER")) return;
  ui::DrawFrame(kPaperX1, kPaperY1, kPaperX2, kPaperY2, 8, 15, 11, 1, 1);
  ui::AddHotArea(*this, kPaperX1, kPaperY1, kPaperX2, kPaperY2, core::event::kLeftClick, "QOR_Paper");
  DrawRulers();
  for (const PushButton& b : kBottomRow)
    ui::AddButton(*this, b.x1, 431, b.x2, 450, 15, 0, 7, 0, 1, 0, core::event::kLeftClick, b.caption, b.id);
  ui::DrawFrame(512, 112, 609, 430, 15, 8, 7, 1, 1);
  for (const ToolIcon& t : kTools) ui::AddIconButton(*this, t.icon, t.x, t.y, 0, 1, core::event::kLeftClick, t.id);
  // Neighbouring fields share a border line: colour 0 spans y = 115 to 141, colour 1 starts at 141
  // and colour 11 ends at 427.
  for (int c = 0; c < kColourCount; ++c) {
    const int y1 = 115 + 26 * c, y2 = 141 + 26 * c;
    // A flood fill cannot fill black up to the black outline.
    if (c == 0) ui::FillLines(586, y1, 606, y2, 0);
    ui::AddButton(*this, 586, y1, 606, y2, 15, 0, c, 0, 1, 0, core::event::kLeftClick, "", "Col_" + std::to_string(c));
  }
  drawing_colour_ = 1;
  tool_ = "FreeHand";
}

void PaintTool::DrawRulers() {
  ui::DrawFrame(42, 112, 510, 130, 8, 15, 7, 1, 1);
  platform::PointerHidden hidden;
  platform::SetDrawColour(0);
  for (int x = kPaperX1; x <= kPaperX2; ++x) {
    // Numbers count from the paper's left edge in steps of 60 pixels: x = 60 gives 0, x = 120
    // gives 1, x = 480 gives 7.
    if (x % 60 == 0)
      ui::WriteText(x - 3, 117, 0, std::to_string(x / 60 - 1));
    else if (x % 10 == 0)
      platform::DrawLine(x, 118, x, 124);
  }
  ui::DrawFrame(42, 130, 60, 430, 8, 15, 7, 1, 1);
  // Set again so that the ticks do not depend on the colour DrawFrame leaves behind.
  platform::SetDrawColour(0);
  for (int y = kPaperY1; y <= kPaperY2; ++y) {
    if (y % 70 == 0)
      ui::WriteText(48, y - 3, 0, std::to_string(y / 70 - 1));
    else if (y % 10 == 0)
      platform::DrawLine(48, y, 54, y);
  }
}

void PaintTool::Done() {
  ClosePage(kPage);
  QuitLoop = 1;
}

void PaintTool::HandleCommand(const core::WidgetId& id) {
  if (id == core::CloseId(kPage)) {
    Close();
  } else if (id.starts_with("Col")) {
    if (const int colour = core::NumberAfter(id, "Col_"); colour >= 0 && colour < kColourCount)
      drawing_colour_ = uint8_t(colour);
  } else if (id == "QOR_Load") {
    core::RunModule<OpenDialog>(kPictureFiles.mask);
  } else if (id == "QOR_Save") {
    core::RunModule<SaveDialog>(kPictureFiles);
  } else if (id == "Tol_CleanPaper") {
    CleanPaper();
  } else if (id == "QOR_Palette") {
    core::RunModule<PaletteEditor>();
  } else if (id == "Tol_FreeHand") {
    tool_ = "FreeHand";
  } else if (id == "Tol_PixelMod") {
    tool_ = "PixelMod";
  } else if (id == "QOR_Paper") {
    if (tool_ == "FreeHand")
      DrawFreeHand();
    else
      DrawPixels();
  }
}

void PaintTool::CleanPaper() {
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  // The fill uses the chosen drawing colour, not a fixed paper colour: after "Col_4" the whole
  // inside becomes colour 4.
  ui::FillLines(kInsideX1 + at.dx, kInsideY1 + at.dy, kInsideX2 + at.dx, kInsideY2 + at.dy, drawing_colour_);
}

// While the left button alone is held the pointer stays on the paper, so a
// stroke that runs off it is held at its edge.
void PaintTool::DrawFreeHand() {
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  platform::SetPointerRangeX(kInsideX1 + at.dx, kInsideX2 + at.dx);
  platform::SetPointerRangeY(kInsideY1 + at.dy, kInsideY2 + at.dy);
  platform::SetDrawColour(drawing_colour_);
  // An exact comparison, so pressing a second button also ends the stroke. The tested rectangle is
  // the whole paper, wider than the pointer's range, so a pointer stopped at the edge still counts
  // as inside.
  const auto held = [&](int& x, int& y) {
    return PointerInRect(kPaperX1 + at.dx, kPaperY1 + at.dy, kPaperX2 + at.dx, kPaperY2 + at.dy, x, y) ==
           platform::kLeftButton;
  };
  int last_x = 0, last_y = 0, x = 0, y = 0;
  // This reading supplies the start point; without it the first line would begin at (0, 0).
  if (held(last_x, last_y)) {
    while (held(x, y)) {
      platform::PointerHidden hidden;
      platform::DrawLine(last_x, last_y, x, y);
      last_x = x;
      last_y = y;
    }
  }
  // Needed after every stroke, even an empty one, or the pointer would stay confined to the paper
  // and could not reach the buttons.
  platform::SetPointerRangeX(0, 640);
  platform::SetPointerRangeY(0, 480);
}

// One pixel up and left of the pointer, for as long as the left button
// alone is held inside the paper.
void PaintTool::DrawPixels() {
  const ui::Offset at = ui::WindowOffset(*this, kPage);
  int x = 0, y = 0;
  // The pointer's range is not narrowed here, so leaving the inside ends the loop. Each test also
  // refreshes x and y; the pixels are not joined, so a fast movement leaves gaps.
  while (PointerInRect(kInsideX1 + at.dx, kInsideY1 + at.dy, kInsideX2 + at.dx, kInsideY2 + at.dy, x, y) ==
         platform::kLeftButton)
    platform::PutPixel(x - 1, y - 1, drawing_colour_);
}

}  // namespace screens
