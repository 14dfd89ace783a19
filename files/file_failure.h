#pragma once
// What the user is told when a file of his own choosing cannot be read,
// written or replaced: the lines of a message box (UTF-8 source texts), so
// that every screen that loads or saves such files says the same.

#include <string>

namespace files {

// From a run-time error number of a failed read or write.
const char* ReadFailureText(int code);
const char* WriteFailureText(int code);
// A line that names a file: a long name keeps its end, which tells files
// of one name apart (the tail in code page 437).
std::string NamedFileLine(const std::string& file_cp437, const std::string& tail_cp437);
// A file whose directory another running copy of the program is working in.
std::string InUseLine(const std::string& file_cp437);

// Why an existing target must be left alone (protected by the user, or no
// ordinary file at all); nullptr when it may be replaced.
const char* ReplaceRefusalText(const std::string& target_cp437);

}  // namespace files
