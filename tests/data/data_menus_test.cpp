// The menu files: the (menu, entry) pairs the screens act on, and drop-downs
// that stay inside the windows that load them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/data_files.h"
#include "ui/menu_definition.h"

namespace {

using data_test::AllZero;
using data_test::ReadBuilt;
using data_test::Record;

ui::MenuDefinition Menu(const std::string& file_name) {
  const std::vector<uint8_t> file = ReadBuilt(file_name);
  EXPECT_EQ(file.size(), 2u * ui::kMenuDefBytes) << file_name;
  EXPECT_TRUE(AllZero(Record<ui::kMenuDefBytes>(file, 0))) << file_name;
  return ui::DecodeMenuDefinition(Record<ui::kMenuDefBytes>(file, 1));
}

bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Entries per menu, and for every row whether it names something to do.
void ExpectEntries(const ui::MenuDefinition& def, const std::vector<std::vector<bool>>& acting, const char* name) {
  ASSERT_EQ(def.MenuCount, int(acting.size())) << name;
  for (size_t m = 0; m < acting.size(); ++m) {
    ASSERT_EQ(def.EntryCount[m], int(acting[m].size())) << name << " menu " << m + 1;
    EXPECT_TRUE(HasLetter(def.MenuText[m][0])) << name << " menu " << m + 1 << " has no title";
    for (size_t row = 1; row <= acting[m].size(); ++row)
      EXPECT_EQ(HasLetter(def.MenuText[m][row]), acting[m][row - 1])
          << name << " pair (" << m + 1 << ", " << row + 1 << "): \"" << def.MenuText[m][row] << "\"";
  }
}

TEST(DataMenus, MainMenuRowsGiveThePairsItActsOn) {
  // Rows 4 and 5 of the first menu give (1, 5) and (1, 6), which do nothing:
  // they only set "quit" apart and must not read like a command.
  ExpectEntries(Menu("DIVUZ2.PDM"),
                {{true, true, true, false, false, true}, {true, true}, {true, true, true, true}, {true, true},
                 {true, true}},
                "DIVUZ2");
}

TEST(DataMenus, PlayerMenusGiveThePairsTheyActOn) {
  ExpectEntries(Menu("QORPLAY.PDM"), {{true, true, true}, {true}}, "QORPLAY");
  ExpectEntries(Menu("TAKT.PDM"), {{true, true, true}, {true, true}}, "TAKT");
  const ui::MenuDefinition paint = Menu("PLAYER.PDM");  // the paint tool acts on none of it
  EXPECT_LE(paint.MenuCount, 1);
}

struct Window {
  const char* file;
  int x1, y1, x2, y2;  // the client rectangle given to OpenMenuWindow
};

TEST(DataMenus, DropDownsStayInsideTheirWindows) {
  for (const Window& w : {Window{"DIVUZ2.PDM", 11, 49, 629, 469}, Window{"QORPLAY.PDM", 100, 200, 400, 350},
                          Window{"TAKT.PDM", 100, 200, 400, 345}, Window{"PLAYER.PDM", 41, 110, 610, 450}}) {
    const ui::MenuDefinition def = Menu(w.file);
    int previous_title_end = w.x1;
    for (int m = 0; m < def.MenuCount; ++m) {
      const int title_x = w.x1 + 8 * def.MenuX[m];
      const int title_end = title_x + 8 * int(def.MenuText[m][0].size());
      EXPECT_GE(title_x, previous_title_end) << w.file << " menu " << m + 1 << ": titles overlap";
      EXPECT_LE(title_end, w.x2) << w.file << " menu " << m + 1 << ": title off the bar";
      previous_title_end = title_end;
      const int left = title_x - 5, top = w.y1;
      const int right = left + 8 * def.MenuWidth[m] + 13, bottom = top + 16 * def.EntryCount[m] + 16;
      EXPECT_GE(left - 3, w.x1) << w.file << " menu " << m + 1;
      EXPECT_LE(right + 3, w.x2) << w.file << " menu " << m + 1;
      EXPECT_LE(bottom + 3, w.y2) << w.file << " menu " << m + 1;
      for (int j = 0; j <= def.EntryCount[m]; ++j) {
        EXPECT_LE(def.MenuText[m][j].size(), 70u);
        if (j > 0) {
          EXPECT_LE(def.MenuText[m][j].size(), def.MenuWidth[m]) << w.file << " entry wider than its box";
        }
      }
    }
  }
}

}  // namespace
