/*
 * Supplies the steps that the source readers share: ReadSource loads the lines worth parsing,
 * SplitWords cuts one into words, and ParseNumber and ToCp437 convert single words. Bad content
 * ends in SourceFile::Fail, which throws, so callers go on only with valid values.
 */
#include "data/tool/source_text.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "platform/cp437.h"

namespace data_tool {

void SourceFile::Fail(const SourceLine& line, const std::string& what) const {
  throw DataError(path + ":" + std::to_string(line.number) + ": " + what);
}

void SourceFile::Fail(const std::string& what) const { throw DataError(path + ": " + what); }

SourceFile ReadSource(const std::filesystem::path& path) {
  // Binary mode may leave a "\r" at the end of a line; it is stripped below, so both kinds of line
  // ending read alike.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path.string() + ": cannot be read");
  SourceFile file{path.string(), {}};
  std::string text;
  // Skipped lines are counted too, so error messages give the position in the actual file.
  for (int number = 1; std::getline(in, text); ++number) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;
    file.lines.push_back({number, text});
  }
  // getline also stops at the normal end of the file; only bad() marks a real read error.
  if (in.bad()) throw DataError(path.string() + ": cannot be read");
  return file;
}

std::vector<std::filesystem::path> SourcesIn(const std::filesystem::path& dir) {
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) throw DataError(dir.string() + ": missing source folder");
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") paths.push_back(entry.path());
  // Directory iteration has no set order, so sorting keeps runs repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<std::string> SplitWords(const SourceFile& file, const SourceLine& line) {
  std::vector<std::string> words;
  const std::string& t = line.text;
  size_t i = 0;
  while (i < t.size()) {
    if (t[i] == ' ' || t[i] == '\t') {
      ++i;
    } else if (t[i] == '"') {
      // There is no escape for a quote: a text runs to the next one.
      const size_t end = t.find('"', i + 1);
      if (end == std::string::npos) file.Fail(line, "text without its closing quote");
      words.push_back(t.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      // A quote also ends a bare word, so X"a b" gives the two words X and a b.
      const size_t end = t.find_first_of(" \t\"", i);
      words.push_back(t.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? t.size() : end;
    }
  }
  return words;
}

int ParseNumber(const SourceFile& file, const SourceLine& line, const std::string& word, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The end test refuses "12a", which from_chars would read as 12. A value too large for int also
  // counts as not a number.
  if (error != std::errc() || end != word.data() + word.size())
    file.Fail(line, "\"" + word + "\" is not a number");
  if (value < low || value > high)
    file.Fail(line, word + " lies outside " + std::to_string(low) + ".." + std::to_string(high));
  return value;
}

std::string ToCp437(const SourceFile& file, const SourceLine& line, const std::string& utf8) {
  std::string cp437 = platform::Cp437(utf8);
  // Converting back exposes a loss: a replaced character returns as something else, while a real
  // "?" survives.
  if (platform::Utf8FromCp437(cp437) != utf8)
    file.Fail(line, "\"" + utf8 + "\" holds a character that code page 437 does not have");
  return cp437;
}

}  // namespace data_tool
