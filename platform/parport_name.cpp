#include "platform/parport_name.h"

#include <charconv>

namespace platform {

// "0x378" or "0X0378": a hexadecimal I/O address.
bool ParseParportAddress(std::string_view text, unsigned long& address) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data() + 2, end, address, 16);
  return ec == std::errc() && ptr == end;
}

bool IsKernelPortName(std::string_view text) {
  constexpr std::string_view kPrefix = "parport";
  if (text.size() <= kPrefix.size() || text.substr(0, kPrefix.size()) != kPrefix) return false;
  for (char c : text.substr(kPrefix.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsParportName(std::string_view text) {
  unsigned long address = 0;
  return (!text.empty() && text.front() == '/') || IsKernelPortName(text) || ParseParportAddress(text, address);
}

}  // namespace platform
