#pragma once
// An entry of a menu bar as the screens receive it: (menu number, entry
// number), the first row of a drop-down giving entry 2. Each menu's pairs
// have names, made from its source in data/menus/.

#include <cstdint>

namespace core {

struct MenuPair {
  int16_t menu = 0, entry = 0;
  bool operator==(const MenuPair&) const = default;
};

// The command by which the event loop delivers a menu entry; MenuChoice
// holds the entry meanwhile.
inline constexpr char kMenuCommand[] = "QOR_Menue";

}  // namespace core
