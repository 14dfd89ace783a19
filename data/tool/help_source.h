#pragma once
// A text document's source:
//   file NAME.WRI
//   page                      starts the next page (52 x 12 cells)
//   C|text                    one row: C the colour digit 0-F, then up to 52
//                             characters; {D} inside switches to colour D
// Rows left out and blanks in the text are blank cells: the full block in
// the paper colour, as the text editor writes them.

#include <string>
#include <vector>

#include "data/tool/source_text.h"
#include "files/text_page.h"

namespace data_tool {

struct TextDocument {
  std::string file_name;
  std::vector<files::TextPage> pages;
};

TextDocument ReadTextDocument(const SourceFile& source);

}  // namespace data_tool
