#pragma once
// Numbers carried in widget identifiers, such as "Col_" + 7, and the close
// id every page carries.

#include <charconv>
#include <string_view>

namespace core {

// The decimal number after prefix when the rest of the id is nothing but
// its digits; -1 for any other id.
inline int NumberAfter(std::string_view id, std::string_view prefix) {
  if (!id.starts_with(prefix) || id.size() == prefix.size()) return -1;
  int number = 0;
  const char* first = id.data() + prefix.size();
  const char* last = id.data() + id.size();
  const auto [end, ec] = std::from_chars(first, last, number);
  if (ec != std::errc() || end != last || *first == '-' || *first == '+') return -1;
  return number;
}

// "QOR_Ende" + the page number: the id of the close button in every page's
// title bar, and the command on which a screen closes that page. page is
// 1..5.
constexpr const char* CloseId(int page) {
  constexpr const char* kIds[] = {"", "QOR_Ende1", "QOR_Ende2", "QOR_Ende3", "QOR_Ende4", "QOR_Ende5"};
  return kIds[page];
}

}  // namespace core
