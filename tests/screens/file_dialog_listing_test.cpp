// The dialogs' listing: its two passes, the rows and their icons, paging
// forward and back, and a new mask.

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "file_dialog_fixture.h"
#include "screens/dialogs/file_listing.h"

namespace {

namespace fs = std::filesystem;
namespace dialogs = test::dialogs;

using dialogs::Row;

// Checks the listing from two sides: by calling ListDirectory directly, and by running the open
// dialog under a script of clicks. The dialog tests create their files first, hand the script to
// StartHeadless and then run the probe, which stores one DialogState for each space key in the
// script. Expected values are therefore matched to states by position. Held rows and drawn pixels
// are both compared, so a correct list with a stale picture still fails.
class FileDialogListing : public dialogs::FileDialogTest {};

TEST_F(FileDialogListing, DirectoriesAndNamesWithoutExtensionFirstThenTheMaskOnce) {
  fs::create_directory("list");
  for (const char* d : {"list/Sub", "list/v1.0"}) fs::create_directory(d);
  for (const char* f : {"list/README", "list/b.MOD", "list/A.mod", "list/c.txt", "list/.hidden.MOD"}) dialogs::Touch(f);
  dialogs::Touch("list/ro.MOD");
  // Without write permission the file must come back as 33, the archive bit 32 plus the read-only
  // bit 1.
  fs::permissions("list/ro.MOD", fs::perms::owner_read);

  struct Case {
    const char* mask;
    std::vector<Row> rows;
  };
  // The mask has no say in these rows: "v1.0" is here despite its dot because it is a directory,
  // README because it has no extension. ".hidden.MOD" is in no expected list, although its ending
  // fits two of the masks.
  const std::vector<Row> first_pass = {{".", 16}, {"..", 16}, {"README", 32}, {"Sub", 16}, {"v1.0", 16}};
  auto with = [&](std::vector<Row> files) {
    std::vector<Row> rows = first_pass;
    rows.insert(rows.end(), files.begin(), files.end());
    return rows;
  };
  const Case cases[] = {
      {"*.MOD", with({{"A.mod", 32}, {"b.MOD", 32}, {"ro.MOD", 33}})},
      // README matches as well, and is not listed twice.
      {"*.*", with({{"A.mod", 32}, {"b.MOD", 32}, {"c.txt", 32}, {"ro.MOD", 33}})},
      {"*.VID", first_pass},
      {"", first_pass},
  };
  for (const Case& c : cases) {
    std::vector<Row> rows;
    for (const auto& e : screens::ListDirectory(Dir() + "/list", c.mask))
      rows.push_back({e.found.name, e.found.attribute});
    EXPECT_EQ(rows, c.rows) << c.mask;
  }

  // Each pass numbers what it finds from 1; the second counts what it skips.
  std::vector<int> numbers;
  for (const auto& e : screens::ListDirectory(Dir() + "/list", "*.*")) numbers.push_back(e.number);
  // The first pass gives 1 to 5. The second, in an order that ignores case, skips "." and ".." as
  // 1 and 2, lists A.mod, b.MOD and c.txt as 3, 4 and 5, skips README as 6 and lists ro.MOD as 7.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 3, 4, 5, 7}));
}

// The counts leave out "." and "..", which the test puts at the head of its expected listing.
struct PagingCase {
  const char* name;
  int dirs;
  int files;
};

// The test log names the case instead of dumping its bytes.
void PrintTo(const PagingCase& c, std::ostream* os) {
  *os << c.name << " (" << c.dirs << " directories, " << c.files << " files)";
}

class FileDialogPaging : public dialogs::FileDialogTest, public ::testing::WithParamInterface<PagingCase> {};

// Forward through every page, "+" once more on the last, back through every
// page with "-" and once more on the first: each state shows the page it
// should, with icon 33 and a blank bar in the rows left over.
TEST_P(FileDialogPaging, ForwardThroughEveryPageAndBackToTheFirst) {
  const PagingCase& c = GetParam();
  std::vector<Row> listing = {{".", 16}, {"..", 16}};
  char name[32];
  for (int d = 1; d <= c.dirs; ++d) {
    std::snprintf(name, sizeof name, "AKT%d", d);
    fs::create_directory(name);
    listing.push_back({name, 16});
  }
  for (int f = 1; f <= c.files; ++f) {
    // The leading zero makes the order of names the order of creation, so the listing can be built
    // without sorting.
    std::snprintf(name, sizeof name, "SHOW%02d.MOD", f);
    dialogs::Touch(name);
    listing.push_back({name, 32});
  }
  // Rounds up to whole pages: 20 entries give 29 / 10 = 2, 27 give 36 / 10 = 3, and the bare 2
  // give 11 / 10 = 1.
  const int pages = int(listing.size() + 9) / 10;

  std::string script = std::string("wait 100\n") + dialogs::kState;
  // Grows by one page index, counted from 0, for each kState added to the script. Three pages give
  // 0 1 2 2 1 0 0, a single page 0 0 0.
  std::vector<int> expected_pages = {0};
  for (int p = 1; p < pages; ++p) {
    script += std::string(dialogs::kClickPlus) + dialogs::kState;
    expected_pages.push_back(p);
  }
  script += std::string(dialogs::kClickPlus) + dialogs::kState;
  expected_pages.push_back(pages - 1);
  for (int p = pages - 2; p >= 0; --p) {
    script += std::string(dialogs::kClickMinus) + dialogs::kState;
    expected_pages.push_back(p);
  }
  script += std::string(dialogs::kClickMinus) + dialogs::kState + "end\n";
  expected_pages.push_back(0);

  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  EXPECT_FALSE(dialogs::RunDialog(dialog));
  ASSERT_EQ(dialog.states.size(), expected_pages.size());

  for (size_t i = 0; i < expected_pages.size(); ++i) {
    const dialogs::DialogState& s = dialog.states[i];
    // Index of the page's first entry. The last page starts below the listing's size, so the
    // unsigned subtraction below cannot wrap; with 27 entries page 3 starts at 20 and shows 7
    // rows.
    const size_t first = size_t(expected_pages[i]) * 10;
    SCOPED_TRACE("state " + std::to_string(i) + ", page " + std::to_string(expected_pages[i] + 1));
    EXPECT_EQ(s.rows_shown, int(std::min<size_t>(10, listing.size() - first)));
    EXPECT_EQ(s.selected, 0);
    for (int k = 1; k <= 10; ++k) {
      const size_t at = first + size_t(k) - 1;
      if (at < listing.size()) {
        EXPECT_EQ(s.rows[size_t(k)], listing[at]) << "row " << k;
        EXPECT_EQ(s.RowIconColour(k), dialogs::DialogIconColour(listing[at].attribute == 16 ? 18 : 31)) << "row " << k;
        EXPECT_TRUE(dialogs::RowShowsName(s, k, listing[at].name)) << "row " << k;
      } else {
        EXPECT_EQ(s.rows[size_t(k)], Row{}) << "row " << k;
        EXPECT_EQ(s.RowIconColour(k), dialogs::DialogIconColour(33)) << "row " << k;
        // An empty name compares twelve blank cells, which catches a name left over from the page
        // before.
        EXPECT_TRUE(dialogs::RowShowsName(s, k, "")) << "row " << k;
      }
    }
  }
}

// With "." and ".." the cases hold 20, 15, 27 and 2 entries: two full pages, a first page filled
// by ten directories, a last page of seven, and a single short page.
INSTANTIATE_TEST_SUITE_P(Listings, FileDialogPaging,
                         ::testing::Values(PagingCase{"ThreeDirectoriesFifteenFiles", 3, 15},
                                           // The second page ends with one of the first ten files.
                                           PagingCase{"FirstPageAllDirectories", 8, 5},
                                           PagingCase{"LastPageShort", 3, 22},
                                           PagingCase{"OnlyDotAndDotDot", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogListing, NewMaskListsItsFilesAndPagesFromTheStart) {
  // Fourteen entries match "*.MOD", so "+" really leaves the first page before the mask changes.
  // Were that position kept, the three entries of the new listing would lie before the page shown.
  for (int f = 1; f <= 12; ++f) dialogs::Touch("S" + std::to_string(f) + ".MOD");
  dialogs::Touch("NOTIZ.TXT");
  const std::string script = std::string("wait 100\n") + dialogs::kClickPlus +
                             dialogs::TypeInto(dialogs::kMaskBox, "*.txt") + dialogs::kState + "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  dialogs::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 1u);
  const dialogs::DialogState& s = dialog.states[0];
  EXPECT_EQ(s.mask, "*.txt");
  EXPECT_EQ(s.Names(), (std::vector<std::string>{".", "..", "NOTIZ.TXT", "", "", "", "", "", "", ""}));
  EXPECT_TRUE(dialogs::ShowsText(s, 59, 355, 15, "*.txt", 13));
}

TEST_F(FileDialogListing, LongNamesAndPathsAreCutToTheirBoxes) {
  const std::string deep = "EIN_SEHR_LANGER_ORDNERNAME";
  fs::create_directory(deep);
  fs::current_path(deep);
  // SetUp wrote the icons while the starting directory was current, so they are written again
  // after the change.
  dialogs::WriteDialogIcons();
  dialogs::Touch("Ein_sehr_langer_Dateiname.MOD");
  test::StartHeadless(std::string("wait 100\n") + dialogs::DoubleClickRow(3) + dialogs::kState + "end\n");
  dialogs::OpenProbe dialog("*.MOD");
  dialogs::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 1u);
  const dialogs::DialogState& s = dialog.states[0];
  // Held and handed over in full, shown cut.
  EXPECT_EQ(s.chosen, "Ein_sehr_langer_Dateiname.MOD");
  // Twelve cells hold eleven characters and the "~"; the name box below has fourteen and keeps
  // thirteen.
  EXPECT_TRUE(dialogs::RowShowsName(s, 3, "Ein_sehr_la~"));
  EXPECT_TRUE(dialogs::NameBoxShows(s, "Ein_sehr_lang~"));
  ASSERT_GT(s.path.size(), 29u);
  // The last 27 characters are the slash and the 26 letters of the directory name, so the box
  // reads "../EIN_SEHR_LANGER_ORDNERNAME" wherever the test directory lies.
  EXPECT_TRUE(dialogs::ShowsText(s, 59, 320, 15, ".." + s.path.substr(s.path.size() - 27), 29));
  // Nothing beyond the boxes: the window's right part keeps its colours.
  EXPECT_EQ(s.Pixel(297, 320), 3);
  // TearDown resets the drives to the current directory, so the test returns to its own first.
  fs::current_path(Dir());
}

}  // namespace
