#pragma once
// The program's texts are code page 437 bytes, as on the old PC; the file
// system and the source files speak UTF-8. This is the one place that
// converts between them.

#include <string>
#include <string_view>

namespace platform {

// Source text (UTF-8) to code page 437; characters without a code become "?".
std::string Cp437(std::string_view utf8);
std::string Utf8FromCp437(std::string_view cp437);
// The Unicode code point of a code page 437 byte (0..255).
char32_t Cp437ToUnicode(unsigned char code);

}  // namespace platform
