#pragma once
// Icons as text pixel art: a header "icon N WxH what it shows" (or
// "icon default WxH ..." for the picture of every number without its own),
// then H rows of W characters, one hexadecimal digit (0-9, A-F) per pixel
// giving its colour number.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/tool/source_text.h"
#include "ui/icon_record.h"

namespace data_tool {

inline constexpr int kIconCount = 100;

struct IconSet {
  std::array<ui::IconRecord, kIconCount> icon{};
  std::array<bool, kIconCount> own_picture{};  // false: the neutral default
};

// Reads every source; each number at most once, a default required when
// any number is left without a picture.
IconSet ReadIcons(const std::vector<SourceFile>& sources);

}  // namespace data_tool
