// A screen's command table: which row a command fires, and when it runs.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/command_table.h"
#include "core/module.h"
#include "core/widget_id.h"

namespace {

// A bit rather than a plain number: needs is a mask, tested with & in the condition passed to
// RunCommand.
enum : unsigned { kOpen = 1 };

class TableScreen : public core::Module {
 public:
  bool open = false;
  std::vector<std::string> ran;

  void HandleCommand(const core::WidgetId& id) override {
    using S = TableScreen;
    // Order counts: both "Play" rows match the same command and only the first is used. The table
    // sits inside a member function, which lets it name the private Play.
    static constexpr core::Command<S> kCommands[] = {
        {core::CloseId(4), core::kAlways, &S::Close},
        {"Play", kOpen, &S::Play},
        {"Play", core::kAlways, [](S& s) { s.ran.push_back("second Play row"); }},
        {core::MenuPair{1, 2}, core::kAlways, &S::Play},
        {"Stop", core::kAlways, [](S& s) { s.ran.push_back("Stop"); }},
    };
    // The result tells whether a row matched, not whether it ran; a matching row whose needs fail
    // still gives true.
    answered = core::RunCommand(*this, kCommands, id, [this](unsigned needs) { return !(needs & kOpen) || open; });
  }
  // Closing page 4 through the table ends here, which the "QOR_Ende4" case sees as "Done".
  void Done() override { ran.push_back("Done"); }

  bool answered = false;

 private:
  void Play() { ran.push_back("Play"); }
};

TEST(CommandTableTest, ACommandRunsTheFirstRowItFiresWhileItsNeedsHold) {
  struct Case {
    const char* command;
    bool open;
    core::MenuPair choice;
    std::vector<std::string> ran;
    bool answered;
  };
  const Case cases[] = {
      {"Play", true, {}, {"Play"}, true},
      {"Play", false, {}, {}, true},  // the first row answers even when it cannot run
      {"Stop", false, {}, {"Stop"}, true},
      {"QOR_Ende4", false, {}, {"Done"}, true},
      {"QOR_Ende3", false, {}, {}, false},
      {"QOR_Menue", false, {1, 2}, {"Play"}, true},
      {"QOR_Menue", false, {1, 3}, {}, false},
      {"QOR_Menue", false, {}, {}, false},
      {"Unknown", false, {1, 2}, {}, false},  // a pair fires only with the menu's command
      {"", false, {}, {}, false},
  };
  for (const Case& c : cases) {
    // A new screen for each case keeps ran from carrying over.
    TableScreen s;
    s.open = c.open;
    s.MenuChoice = c.choice;
    s.HandleCommand(c.command);
    EXPECT_EQ(s.ran, c.ran) << c.command;
    EXPECT_EQ(s.answered, c.answered) << c.command;
  }
}

TEST(CommandTableTest, CloseIdsArePrefixAndPageNumber) {
  // Checked while compiling, so CloseId has to stay usable in constant expressions like the
  // table's.
  static_assert(std::string_view(core::CloseId(1)) == "QOR_Ende1");
  for (int page = 1; page <= core::kPageCount; ++page)
    EXPECT_EQ(std::string(core::CloseId(page)), "QOR_Ende" + std::to_string(page));
}

}  // namespace
