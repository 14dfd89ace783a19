#pragma once
// A whole decimal number typed by the user, in a given range and with
// nothing around it: no sign, no blanks, no trailing text.

#include <charconv>
#include <string_view>

namespace platform {

// min and max are not negative.
template <typename T>
bool ParseWholeNumber(std::string_view text, T min, T max, T& value) {
  unsigned long long v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end || v < static_cast<unsigned long long>(min) ||
      v > static_cast<unsigned long long>(max))
    return false;
  value = T(v);
  return true;
}

}  // namespace platform
