#pragma once
// The online help: a range of pages of a text document shown page by page,
// with buttons for the previous and the next page.

#include <cstdint>
#include <string>

#include "core/module.h"
#include "files/text_page.h"

namespace screens {

class OnlineHelp : public core::Module {
 public:
  // The document (code page 437) and the first and last page to show.
  OnlineHelp(std::string help_file, int16_t first_page, int16_t last_page);

  void Setup() override;
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

 private:
  // Reads page PageNumber of the document and draws it. The document must
  // exist (a missing one is a run-time error); a page it lacks is blank.
  void ShowPage();
  bool HasPage(int16_t page) const;

  int dx = 0, dy = 0;  // how far the window was dragged
  int16_t FirstPage, LastPage;
  std::string HelpFile;
  files::TextPage PageBuffer;
  int16_t PageNumber = 0;
  int16_t PaperColour = files::kPaperColour;
};

}  // namespace screens
