#pragma once
// Numbers carried in widget identifiers, such as "Col_" + 7, and the close
// id every page carries.

#include <array>
#include <charconv>
#include <cstddef>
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

namespace close_id {
inline constexpr std::string_view kPrefix = "QOR_Ende";
// "QOR_Ende1" .. "QOR_Ende9", each ending in a zero for the C interfaces.
struct Texts {
  std::array<std::array<char, kPrefix.size() + 2>, 10> text{};
  constexpr Texts() {
    for (size_t page = 0; page < text.size(); ++page) {
      for (size_t i = 0; i < kPrefix.size(); ++i) text[page][i] = kPrefix[i];
      text[page][kPrefix.size()] = char('0' + page);
    }
  }
};
inline constexpr Texts kTexts{};
}  // namespace close_id

// "QOR_Ende" + the page number: the id of the close button in every page's
// title bar, and the command on which a screen closes that page. page is
// 1..9.
constexpr std::string_view CloseId(int page) {
  return {close_id::kTexts.text[size_t(page)].data(), close_id::kPrefix.size() + 1};
}

}  // namespace core
