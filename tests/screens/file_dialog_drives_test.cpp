// Drives and paths: A is the home directory, B the start directory, C the
// current drive in the open dialog and the root in the save dialog; each
// drive keeps its own directory; what cannot be entered leaves the previous
// path; the program's current directory stays as it was.

#include <string>
#include <vector>

#include "file_dialog_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace dialogs = test::dialogs;

class FileDialogDrives : public dialogs::FileDialogTest {
 protected:
  void SetUp() override {
    dialogs::FileDialogTest::SetUp();
    // B, the start directory, differs from the current one.
    fs::create_directory("START");
    platform::ResetDrives(Dir() + "/START");
  }
};

TEST_F(FileDialogDrives, CIsTheCurrentDriveWhenOpeningAndTheRootWhenSaving) {
  const std::string script =
      std::string("wait 100\n") + dialogs::kClickDriveA + dialogs::kState + dialogs::kClickDriveC + dialogs::kState + "end\n";
  struct Case {
    const char* dialog;
    int drive;
    std::string path;
  };
  const Case cases[] = {{"open", 0, Dir()}, {"save", 3, "/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    test::StartHeadless(script);
    std::vector<dialogs::DialogState> states;
    if (std::string(c.dialog) == "open") {
      dialogs::OpenProbe dialog("*.MOD");
      dialogs::RunDialog(dialog);
      states = dialog.states;
    } else {
      dialogs::SaveProbe dialog(files::kCollectionFiles);
      dialogs::RunDialog(dialog);
      states = dialog.states;
    }
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].path, Home());
    EXPECT_EQ(states[0].drive, 1);
    EXPECT_EQ(states[1].path, c.path);
    EXPECT_EQ(states[1].drive, c.drive);
    EXPECT_TRUE(dialogs::PathBoxShows(states[1], c.path));
    platform::RemoveFrontEnd();
  }
}

TEST_F(FileDialogDrives, EachDriveKeepsTheDirectoryEnteredOnIt) {
  fs::create_directory(Home() + "/SHOWS");
  // Rows of the home directory: . .. SHOWS
  const std::string script = std::string("wait 100\n") + dialogs::kClickDriveA + dialogs::DoubleClickRow(3) +
                             dialogs::kState + dialogs::kClickDriveB + dialogs::kState + dialogs::kClickDriveA + dialogs::kState +
                             "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  dialogs::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 3u);
  EXPECT_EQ(dialog.states[0].path, Home() + "/SHOWS");
  EXPECT_EQ(dialog.states[1].path, Dir() + "/START");
  EXPECT_EQ(dialog.states[2].path, Home() + "/SHOWS");
  EXPECT_EQ(platform::DriveDirectory(1), Home() + "/SHOWS");
  for (const auto& s : dialog.states) EXPECT_EQ(s.cwd, Dir());
}

TEST_F(FileDialogDrives, TypedPaths) {
  fs::create_directory("AKT1");
  dialogs::Touch("A.MOD");
  struct Case {
    const char* typed;
    std::string path;  // empty: the previous path stays
  };
  const Case cases[] = {
      {"AKT1", Dir() + "/AKT1"},  // from the directory shown
      {"akt1", Dir() + "/AKT1"},  // names without regard to case
      {"/", "/"},
      {"/nicht/da", ""},
      {"A.MOD", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    test::StartHeadless(std::string("wait 100\n") + dialogs::kState + dialogs::TypeInto(dialogs::kPathBox, c.typed) +
                        dialogs::kState + "end\n");
    dialogs::OpenProbe dialog("*.MOD");
    dialogs::RunDialog(dialog);
    ASSERT_EQ(dialog.states.size(), 2u);
    const dialogs::DialogState& before = dialog.states[0];
    const dialogs::DialogState& after = dialog.states[1];
    if (c.path.empty()) {
      EXPECT_EQ(after.path, before.path);
      EXPECT_EQ(after.rows, before.rows);
      EXPECT_TRUE(dialogs::PathBoxShows(after, Dir()));
    } else {
      EXPECT_EQ(after.path, c.path);
      EXPECT_TRUE(dialogs::PathBoxShows(after, c.path));
    }
    EXPECT_EQ(after.cwd, Dir());
    platform::RemoveFrontEnd();
  }
}

TEST_F(FileDialogDrives, ADriveThatCannotBeEnteredLeavesThePreviousPath) {
  fs::remove_all(Home());
  const std::string script = std::string("wait 100\n") + dialogs::kClickDriveA + dialogs::kState + "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  dialogs::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 1u);
  EXPECT_EQ(dialog.states[0].path, Dir());
  EXPECT_EQ(dialog.states[0].drive, 0);
  EXPECT_TRUE(dialogs::PathBoxShows(dialog.states[0], Dir()));
}

}  // namespace
