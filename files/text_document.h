#pragma once
// Text documents: files of text pages, page n at record n, record 0 unused.
// The text editor keeps the open document in the scratch file "HELP.SST"
// and copies it from and to name + ".WRI".

#include <cstdint>
#include <string>

#include "files/text_page.h"

namespace files {

inline constexpr const char* kScratchDocumentFile = "HELP.SST";

// Checked transactions: a failure is a run-time error.
void CreateEmptyDocument(const std::string& file_name);
TextPage ReadTextPage(const std::string& file_name, int32_t page);
// Opens the existing file; a page beyond its end pads the gap with zeros.
void WriteTextPage(const std::string& file_name, int32_t page, const TextPage& text);
// Whole pages the document holds after record 0; a piece of a page at the
// end does not count.
int32_t DocumentPageCount(const std::string& file_name);

// Loading and saving, with name the document's name without ".WRI"
// (files/saved_file_names.h). They check before they write and replace
// their target whole, whenever the program may die, so a missing document
// or a full disk leaves every file as it was; they report instead of ending
// the program.
struct DocumentResult {
  bool ok = false;
  std::string reason;  // code page 437, for a message box
};
// dir + name + ".WRI" becomes the scratch file, or a document of no pages
// makes it empty.
DocumentResult LoadDocument(const std::string& dir, const std::string& name);
// The pages of the scratch file become dir + name + ".WRI".
DocumentResult SaveDocument(const std::string& dir, const std::string& name);

}  // namespace files
