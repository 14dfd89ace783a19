#pragma once
// A screen's commands as one table, read from the top: what fires a row (a
// widget's id or an entry of the screen's menu bar), what the row needs of
// the screen's state, and the handler itself. A command runs the first row
// it fires, and that only while the row's needs hold.

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "core/menu_pair.h"

namespace core {

// What fires a row: a widget's id, or an entry of the menu bar.
class CommandKey {
 public:
  constexpr CommandKey(const char* id) : id_(id) {}
  constexpr CommandKey(std::string_view id) : id_(id) {}
  constexpr CommandKey(MenuPair entry) : entry_(entry) {}

  constexpr bool FiredBy(std::string_view command, MenuPair choice) const {
    if (entry_ == MenuPair{}) return command == id_;
    return command == kMenuCommand && choice == entry_;
  }

 private:
  std::string_view id_;
  MenuPair entry_;
};

// A member function of the screen, or a function (a lambda without
// captures) given the screen.
template <class Screen>
class CommandHandler {
 public:
  constexpr CommandHandler(void (Screen::*member)()) : member_(member) {}
  template <class F>
    requires std::is_convertible_v<F, void (*)(Screen&)>
  constexpr CommandHandler(F function) : function_(function) {}

  void operator()(Screen& screen) const {
    if (member_)
      (screen.*member_)();
    else
      function_(screen);
  }

 private:
  void (Screen::*member_)() = nullptr;
  void (*function_)(Screen&) = nullptr;
};

// A row's needs are the screen's own flags; this one needs nothing.
inline constexpr unsigned kAlways = 0;

template <class Screen>
struct Command {
  CommandKey key;
  unsigned needs;
  CommandHandler<Screen> run;
};

// Runs the first row that command fires, if holds(its needs). False when
// no row answers the command.
template <class Screen, size_t N, class Holds>
bool RunCommand(Screen& screen, const Command<Screen> (&table)[N], std::string_view command, Holds holds) {
  for (const Command<Screen>& row : table) {
    if (!row.key.FiredBy(command, screen.MenuChoice)) continue;
    if (holds(row.needs)) row.run(screen);
    return true;
  }
  return false;
}

template <class Screen, size_t N>
bool RunCommand(Screen& screen, const Command<Screen> (&table)[N], std::string_view command) {
  return RunCommand(screen, table, command, [](unsigned) { return true; });
}

}  // namespace core
