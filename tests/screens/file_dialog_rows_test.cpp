// Clicking the dialogs' rows: the highlight and the selected icons, choosing
// a file, entering directories, files that cannot be chosen, and the rows
// under the page buttons and a dragged window.

#include <string>
#include <vector>

#include "file_dialog_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace dialogs = test::dialogs;

// Clicks rows of the open dialog by screen position and checks what the dialog then holds and
// draws. Each test creates files so that the row numbers are known in advance, builds a script in
// which every kState records one state, runs the probe and reads the states in script order. Row k
// is centred at y = 16 * k + 116, and the pixel checks use the same spacing, so clicks and checks
// must change together if the layout does.
class FileDialogRows : public dialogs::FileDialogTest {
 protected:
  // Samples the top left, bottom right and top middle of the bar, all outside the name's text, so
  // letters cannot hide the colour. For row 5 the bar runs from y = 191 to 201, around the click
  // at 196. dx and dy are the distance the window was dragged.
  static bool Highlighted(const dialogs::DialogState& s, int k, int dx = 0, int dy = 0) {
    const int y1 = 16 * k + 111 + dy, y2 = y1 + 10;
    return s.Pixel(98 + dx, y1) == 12 && s.Pixel(198 + dx, y2) == 12 && s.Pixel(150 + dx, y1) == 12;
  }
  // Looks at the same three points for the ground colour 11. It is not the opposite of
  // Highlighted: a bar drawn only in part fails both.
  static bool Plain(const dialogs::DialogState& s, int k) {
    const int y1 = 16 * k + 111;
    return s.Pixel(98, y1) == 11 && s.Pixel(198, y1 + 10) == 11 && s.Pixel(150, y1) == 11;
  }
};

TEST_F(FileDialogRows, OneClickSelectsTheSecondChoosesAnotherMovesTheHighlight) {
  fs::create_directory("AKT1");
  fs::create_directory("AKT2");
  for (const char* f : {"EINS.MOD", "ZWEI.MOD", "DREI.MOD"}) dialogs::Touch(f);
  // Rows: . .. AKT1 AKT2 DREI EINS ZWEI, then three empty rows.
  const std::string script = std::string("wait 100\n") + dialogs::ClickRow(5) + dialogs::kState + dialogs::ClickRow(5) +
                             dialogs::kState + dialogs::ClickRow(6) + dialogs::kState + dialogs::ClickRow(3) + dialogs::kState +
                             dialogs::ClickRow(9) + dialogs::kState + "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  dialogs::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 5u);
  const auto& s = dialog.states;
  const int file = dialogs::DialogIconColour(31), file_selected = dialogs::DialogIconColour(32);
  const int dir = dialogs::DialogIconColour(18), dir_selected = dialogs::DialogIconColour(27);

  EXPECT_EQ(s[0].RowIconColour(5), file_selected);
  EXPECT_TRUE(Highlighted(s[0], 5));
  EXPECT_EQ(s[0].chosen, "");
  EXPECT_TRUE(dialogs::NameBoxShows(s[0], "*.MOD"));  // the mask, as at the start

  EXPECT_EQ(s[1].chosen, "DREI.MOD");
  EXPECT_TRUE(dialogs::NameBoxShows(s[1], "DREI.MOD"));

  EXPECT_EQ(s[2].RowIconColour(5), file);
  EXPECT_TRUE(Plain(s[2], 5));
  EXPECT_EQ(s[2].RowIconColour(6), file_selected);
  EXPECT_TRUE(Highlighted(s[2], 6));
  // Moving the highlight does not undo the choice: the file chosen from row 5 stays until another
  // is chosen.
  EXPECT_EQ(s[2].chosen, "DREI.MOD");
  // Taking the highlight away has to leave the name readable on the plain ground.
  EXPECT_TRUE(dialogs::RowShowsName(s[2], 5, "DREI.MOD"));

  EXPECT_EQ(s[3].RowIconColour(6), file);
  EXPECT_EQ(s[3].RowIconColour(3), dir_selected);
  EXPECT_TRUE(Highlighted(s[3], 3));
  EXPECT_EQ(s[3].path, Dir());  // one click does not enter

  // An empty row takes the highlight away and gets none.
  EXPECT_EQ(s[4].RowIconColour(3), dir);
  EXPECT_TRUE(Plain(s[4], 3));
  EXPECT_TRUE(Plain(s[4], 9));
  EXPECT_EQ(s[4].RowIconColour(9), dialogs::DialogIconColour(33));
  // The row number is kept even for an empty row, so a nonzero selected row does not mean that a
  // highlight is drawn.
  EXPECT_EQ(s[4].selected, 9);
}

TEST_F(FileDialogRows, DirectoriesDotDotAndDotOfEachDrive) {
  fs::create_directory("AKT1");
  dialogs::Touch("AKT1/X.MOD");
  // The only entry of the new home directory, hence row 3 once drive A is showing.
  fs::create_directory(Home() + "/SHOWS");
  // The path goes down into AKT1, up again with "..", to the root with ".", then over to drive A,
  // into SHOWS and back to that drive's root.
  const std::string script = std::string("wait 100\n") + dialogs::DoubleClickRow(3) + dialogs::kState +
                             dialogs::DoubleClickRow(2) + dialogs::kState + dialogs::DoubleClickRow(1) + dialogs::kState +
                             dialogs::kClickDriveA + dialogs::DoubleClickRow(3) + dialogs::kState + dialogs::DoubleClickRow(1) +
                             dialogs::kState + "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  dialogs::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 5u);
  const auto& s = dialog.states;

  EXPECT_EQ(s[0].path, Dir() + "/AKT1");
  EXPECT_EQ(s[0].Names(), (std::vector<std::string>{".", "..", "X.MOD", "", "", "", "", "", "", ""}));
  EXPECT_TRUE(dialogs::PathBoxShows(s[0], Dir() + "/AKT1"));
  EXPECT_EQ(s[1].path, Dir());          // ".." is the parent
  EXPECT_EQ(s[2].path, "/");            // "." the root of the current drive
  EXPECT_EQ(s[2].rows[1].name, ".");
  EXPECT_EQ(s[3].path, Home() + "/SHOWS");
  EXPECT_EQ(s[4].path, Home());         // drive A's root is the home directory
  // Browsing changes only the path the dialog holds; the process stays in its starting directory
  // throughout and after the dialog ends.
  for (const auto& state : s) EXPECT_EQ(state.cwd, Dir());
  EXPECT_EQ(platform::CurrentDirectory(), Dir());
}

TEST_F(FileDialogRows, OtherFilesAreListedButCannotBeChosen) {
  dialogs::Touch("A.MOD");
  // No write permission gives attribute 33. That this file also gets icon 33 is a coincidence of
  // two separate numberings.
  fs::permissions("A.MOD", fs::perms::owner_read | fs::perms::group_read);
  dialogs::Touch("B.MOD");
  const std::string script = std::string("wait 100\n") + dialogs::DoubleClickRow(3) + dialogs::kState +
                             dialogs::kClickConfirm + "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  // True means that the confirm button closed the dialog before the script reached its end, even
  // with nothing chosen.
  EXPECT_TRUE(dialogs::RunDialog(dialog));
  ASSERT_EQ(dialog.states.size(), 1u);
  const auto& s = dialog.states[0];
  EXPECT_EQ(s.rows[3], (dialogs::Row{"A.MOD", 33}));
  EXPECT_EQ(s.RowIconColour(3), dialogs::DialogIconColour(33));
  EXPECT_TRUE(Highlighted(s, 3));
  EXPECT_EQ(s.chosen, "");
  // The file must still have been written: the reader also expects its full size, so a missing
  // file would not pass as an empty name.
  EXPECT_EQ(dialogs::ReadHandOverBytes("Open.SST").HandOverName, "");
}

// The rows' hot areas reach under the page buttons: clicking "-" twice there
// must not enter "." (the root) nor select the row.
TEST_F(FileDialogRows, PageButtonsDoNotClickTheRowsBeneath) {
  // Eleven entries make a second page, so "+" has somewhere to go.
  for (int f = 1; f <= 9; ++f) dialogs::Touch("S" + std::to_string(f) + ".MOD");
  // y = 130 lies in row 1, whose bar runs from 127 to 137, and y = 278 in row 10, from 271 to 281.
  // Both clicks are thus at the height of a row as well as on a button.
  const std::string script = std::string("wait 100\n") + "click 280 130\nwait 500\nclick 280 130\nwait 500\n" +
                             "click 280 278\nwait 500\nclick 280 278\nwait 500\n" + dialogs::kState + "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  dialogs::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 1u);
  EXPECT_EQ(dialog.states[0].path, Dir());
  EXPECT_EQ(dialog.states[0].selected, 0);
  EXPECT_EQ(dialog.states[0].chosen, "");
}

TEST_F(FileDialogRows, RowsFollowTheDraggedWindow) {
  // Ten rows hold ".", ".." and S01 to S08, so the second page starts with S09 and its fifth row
  // is empty.
  for (int f = 1; f <= 12; ++f) dialogs::Touch(std::string(f < 10 ? "S0" : "S") + std::to_string(f) + ".MOD");
  const int dx = 100, dy = 40;
  // The drag from (150, 100) to (250, 140) moves the window by dx and dy. "+" goes from (289, 288)
  // to (389, 328), and the row click is written out because ClickRow only knows the undragged
  // place.
  const std::string script = std::string("wait 100\n") + "down 150 100\nwait 100\nmove 250 140\nwait 100\n" +
                             "up 250 140\nwait 500\n" + "click 389 328\nwait 500\n" + dialogs::kState +
                             "click 250 " + std::to_string(16 * 2 + 116 + dy) + "\n" + dialogs::kState + "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  dialogs::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 2u);
  const auto& s = dialog.states;
  // "+" at its new place showed the second page where the window now is.
  EXPECT_EQ(s[0].rows[1].name, "S09.MOD");
  EXPECT_TRUE(dialogs::RowShowsName(s[0], 1, "S09.MOD", dx, dy));
  EXPECT_EQ(s[0].RowIconColour(5, dx, dy), dialogs::DialogIconColour(33));
  EXPECT_EQ(s[1].RowIconColour(2, dx, dy), dialogs::DialogIconColour(32));
  EXPECT_TRUE(Highlighted(s[1], 2, dx, dy));
}

}  // namespace
