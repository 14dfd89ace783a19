#pragma once
// The readable data sources: lines with their numbers (blank lines and
// lines starting with "#" dropped), words and quoted texts, and errors that
// name the file and the line so that a broken source is quick to find.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace data_tool {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SourceLine {
  int number = 0;
  std::string text;  // trailing blanks removed
};

struct SourceFile {
  std::string path;
  std::vector<SourceLine> lines;

  [[noreturn]] void Fail(const SourceLine& line, const std::string& what) const;
  [[noreturn]] void Fail(const std::string& what) const;
};

SourceFile ReadSource(const std::filesystem::path& path);
// Every *.txt directly inside dir, sorted by name; dir must exist.
std::vector<std::filesystem::path> SourcesIn(const std::filesystem::path& dir);

// Splits a line into words; a text in double quotes is one word (without
// the quotes) and may be empty.
std::vector<std::string> SplitWords(const SourceFile& file, const SourceLine& line);

// A whole decimal number within [low, high], or a clear error.
int ParseNumber(const SourceFile& file, const SourceLine& line, const std::string& word, int low, int high);

// UTF-8 source text to code page 437; a character without a code is an
// error rather than the "?" it would silently become.
std::string ToCp437(const SourceFile& file, const SourceLine& line, const std::string& utf8);

}  // namespace data_tool
