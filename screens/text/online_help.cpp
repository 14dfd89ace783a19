/*
 * Shows a range of pages of a document in a window and turns them with two icon buttons. Setup
 * opens the first page; after that HandleCommand changes PageNumber and ShowPage reads and draws
 * the page it names. Turning stays between FirstPage and LastPage, and a step forward also needs
 * the next page to exist in the document.
 */
#include "screens/text/online_help.h"

#include <utility>

#include "core/widget_id.h"
#include "files/text_document.h"
#include "screens/text/text_page_view.h"
#include "ui/draw.h"
#include "ui/icon.h"
#include "ui/window.h"

namespace screens {
namespace {

constexpr int kPage = 3;
constexpr int kIconTrigger = core::kTriggerLeftAny;

}  // namespace

OnlineHelp::OnlineHelp(std::string help_file, int16_t first_page, int16_t last_page)
    : FirstPage(first_page), LastPage(last_page), HelpFile(std::move(help_file)) {}

void OnlineHelp::Setup() {
  PaperColour = files::kPaperColour;
  CurrentPage = kPage;
  if (!ui::OpenWindow(*this, kPage, 97, 103, 549, 311, 11, 8, 3, 3, "QOR ONLINEHILFE")) return;
  ui::DrawFrame(105, 110, 541, 260, 0, 11, 15, 1, 1);
  ui::DrawFrame(105, 265, 541, 307, 8, 11, 3, 1, 1);
  ui::AddIconButton(*this, 12, 113, 273, 0, 1, kIconTrigger, "QOR_LINKS");
  ui::AddIconButton(*this, 13, 175, 273, 0, 1, kIconTrigger, "QOR_RECHTS");
  ui::AddIconButton(*this, 25, 480, 273, 0, 1, kIconTrigger, core::CloseId(kPage));
  PageNumber = FirstPage;
  ShowPage();
}

void OnlineHelp::ShowPage() {
  // A document saved with fewer pages than the range opens on a blank page.
  if (HasPage(PageNumber))
    PageBuffer = files::ReadTextPage(HelpFile, PageNumber);
  else
    PageBuffer = {};
  DrawTextPage(PageBuffer, PaperColour, {dx, dy});
}

// Pages count from 1: a document of three pages has page 3 but not page 4.
bool OnlineHelp::HasPage(int16_t page) const { return files::DocumentPageCount(HelpFile) >= page; }

void OnlineHelp::HandleCommand(const core::WidgetId& id) {
  // The window may have been dragged since the last command, so the offset is fetched before a
  // page is drawn with it.
  const ui::Offset moved = ui::WindowOffset(*this, kPage);
  dx = moved.dx;
  dy = moved.dy;
  if (id == core::CloseId(kPage)) {
    Close();
  } else if (id == "QOR_LINKS") {
    if (PageNumber > FirstPage) {
      --PageNumber;
      ShowPage();
    }
  } else if (id == "QOR_RECHTS") {
    // The range may reach past the document's end: it stays on its last page.
    if (PageNumber < LastPage && HasPage(int16_t(PageNumber + 1))) {
      ++PageNumber;
      ShowPage();
    }
  }
}

void OnlineHelp::Done() {
  ClosePage(kPage);
  QuitLoop = 1;
}

}  // namespace screens
