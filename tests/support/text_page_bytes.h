#pragma once
// Text pages and documents as bytes, the way tests lay them on the disk and
// read them back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/text_page.h"

namespace test {

// A blank page with text in colour 0 from (column, row) on.
inline files::TextPage PageWithText(int column, int row, const std::string& text) {
  files::TextPage page;
  for (size_t k = 0; k < text.size(); ++k) page.cell[size_t(column) + k][size_t(row)] = {uint8_t(text[k]), 0};
  return page;
}

// Page n (from 1) of a document file's bytes.
inline files::TextPage PageOf(const std::vector<uint8_t>& file, int n) {
  const size_t at = size_t(n) * files::kTextPageBytes;
  files::TextPageBytes b{};
  EXPECT_GE(file.size(), at + b.size()) << "page " << n;
  if (file.size() >= at + b.size()) std::copy_n(file.begin() + long(at), b.size(), b.begin());
  return files::DecodeTextPage(b);
}

// A document file: record 0 zeros, then the pages.
inline std::vector<uint8_t> DocumentFile(const std::vector<files::TextPage>& pages) {
  std::vector<uint8_t> file(files::kTextPageBytes, 0);
  for (const files::TextPage& page : pages) {
    const auto b = files::EncodeTextPage(page);
    file.insert(file.end(), b.begin(), b.end());
  }
  return file;
}

// The characters of columns from..to of a row, as one string.
inline std::string RowText(const files::TextPage& page, int row, int from = 0, int to = files::kTextColumns - 1) {
  std::string text;
  for (int c = from; c <= to; ++c) text += char(page.cell[c][row].character);
  return text;
}

}  // namespace test
