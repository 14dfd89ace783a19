/*
 * Parses a text document into pages of coloured CP437 cells. ReadTextDocument tells rows from
 * commands by a colour digit followed by a bar, and passes each row to ReadRow with its place on
 * the current page; a page line starts that count again. ReadRow works in two passes, first
 * splitting the colour switches from the text, then turning characters into cells.
 */
#include "data/tool/help_source.h"

namespace data_tool {
namespace {

int ColourDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void ReadRow(const SourceFile& source, const SourceLine& line, files::TextPage& page, int row) {
  int colour = ColourDigit(line.text[0]);
  const std::string utf8 = line.text.substr(2);
  // Take the colour switches out first, so that columns count only the
  // characters that are shown.
  std::vector<int> colours;  // one per byte of text
  std::string text;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '{') {
      // An opening brace is taken as a switch wherever it stands, so the text cannot show one.
      // "0|ab{4}c" gives the text "abc" with the colours 0, 0, 4.
      if (i + 2 >= utf8.size() || utf8[i + 2] != '}' || ColourDigit(utf8[i + 1]) < 0)
        source.Fail(line, "a colour switch is {D} with one digit 0-F");
      colour = ColourDigit(utf8[i + 1]);
      i += 2;
      continue;
    }
    text += utf8[i];
    colours.push_back(colour);
  }
  int column = 0;
  for (size_t i = 0; i < text.size();) {
    // The lead byte tells the length of a UTF-8 character: 0xC3 starts one of two bytes. However
    // long, the character takes one cell and the colour of its first byte.
    size_t len = 1;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    const std::string cp437 = ToCp437(source, line, text.substr(i, len));
    const int c = colours[i];
    i += len;
    if (column >= files::kTextColumns) source.Fail(line, "row longer than 52 characters");
    files::TextCell& cell = page.cell[size_t(column)][size_t(row)];
    ++column;
    // Comes before the colour check, so blanks are allowed in colour 15; the column has already
    // moved on.
    if (cp437 == " ") continue;  // stays a blank cell
    if (c == files::kPaperColour) source.Fail(line, "text in colour 15 would vanish on the white paper");
    cell = {static_cast<uint8_t>(cp437[0]), static_cast<uint8_t>(c)};
  }
}

}  // namespace

TextDocument ReadTextDocument(const SourceFile& source) {
  TextDocument out;
  int row = 0;
  for (const SourceLine& line : source.lines) {
    const std::string& t = line.text;
    if (t.size() >= 2 && t[1] == '|' && ColourDigit(t[0]) >= 0) {
      if (out.pages.empty()) source.Fail(line, "row before the first \"page\"");
      if (row >= files::kTextRows) source.Fail(line, "a page has 12 rows");
      ReadRow(source, line, out.pages.back(), row++);
      continue;
    }
    const std::vector<std::string> w = SplitWords(source, line);
    if (w[0] == "file" && w.size() == 2) {
      out.file_name = w[1];
    } else if (w[0] == "page" && w.size() == 1) {
      out.pages.emplace_back();
      row = 0;
    } else {
      source.Fail(line, "expected \"file NAME.WRI\", \"page\" or a row \"C|text\"");
    }
  }
  if (out.file_name.empty()) source.Fail("no \"file NAME.WRI\" line");
  if (out.pages.empty()) source.Fail("no page");
  return out;
}

}  // namespace data_tool
