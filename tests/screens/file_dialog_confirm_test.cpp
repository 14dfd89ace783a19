// Handing over: the records of "Open.SST" and "Save.SST", the open dialog's
// check of a typed name, the save dialog's question before overwriting and
// the names it cannot save under.

#include <cctype>
#include <string>
#include <vector>

#include "file_dialog_fixture.h"
#include "platform/cp437.h"
#include "ui/message_box.h"

namespace {

namespace fs = std::filesystem;

class FileDialogConfirm : public test::FileDialogTest {
 protected:
  // A record left by an earlier run, which the dialog must not hand on.
  static void WriteStaleRecord(const char* file) { files::WriteHandOver(file, {"ALT.MOD", "/irgendwo"}, true); }
};

TEST_F(FileDialogConfirm, OpenHandsOverTheChosenFileAndItsDirectory) {
  WriteStaleRecord("Open.SST");
  fs::create_directory("AKT1");
  test::Touch("AKT1/X.MOD");
  const std::string script =
      std::string("wait 100\n") + test::DoubleClickRow(3) + test::DoubleClickRow(3) + test::kClickConfirm + "end\n";
  test::StartHeadless(script);
  test::OpenProbe dialog("*.MOD");
  EXPECT_TRUE(test::RunDialog(dialog));
  const files::HandOverRecord r = test::ReadHandOverBytes("Open.SST");
  EXPECT_EQ(r.HandOverName, "X.MOD");
  EXPECT_EQ(r.HandOverDir, Dir() + "/AKT1");
  // The chosen directory travels only in the record.
  EXPECT_EQ(platform::CurrentDirectory(), Dir());
}

TEST_F(FileDialogConfirm, EndingWithoutAChoiceHandsOverAnEmptyName) {
  test::Touch("X.MOD");
  struct Case {
    const char* name;
    std::string script;
    std::string dir;  // what the record holds besides the empty name
  };
  const Case cases[] = {
      {"confirm with nothing chosen", std::string("wait 100\n") + test::kClickConfirm + "end\n", Dir()},
      {"close after a choice", std::string("wait 100\n") + test::DoubleClickRow(3) + test::kClickClose + "end\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteStaleRecord("Open.SST");
    test::StartHeadless(c.script);
    test::OpenProbe dialog("*.MOD");
    EXPECT_TRUE(test::RunDialog(dialog));
    const files::HandOverRecord r = test::ReadHandOverBytes("Open.SST");
    EXPECT_EQ(r.HandOverName, "");
    EXPECT_EQ(r.HandOverDir, c.dir);
    platform::RemoveFrontEnd();
  }
}

struct TypedCase {
  const char* typed;
  bool found;
};

class FileDialogTypedName : public FileDialogConfirm, public ::testing::WithParamInterface<TypedCase> {};

// A file is chosen first; a typed name replaces it only when it names a file
// of the listed directory.
TEST_P(FileDialogTypedName, OpenChecksTheTypedName) {
  const TypedCase& c = GetParam();
  test::Touch("B.MOD");
  test::Touch("SHOW1.MOD");
  test::Touch("RO.MOD");
  fs::permissions("RO.MOD", fs::perms::owner_read);
  fs::create_directory("AKT1");
  // Rows: . .. AKT1 B.MOD RO.MOD SHOW1.MOD
  const std::string script = std::string("wait 100\n") + test::DoubleClickRow(4) +
                             test::TypeInto(test::kNameBox, c.typed) + "wait 1000\nshot box.png\n" +
                             "wait 500\nclick 320 250\nwait 500\n" + test::kState + "end\n";
  test::StartHeadless(script);
  test::OpenProbe dialog("*.MOD");
  test::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 1u);
  const test::DialogState& s = dialog.states[0];
  EXPECT_EQ(test::ShotShowsBox("box.png", "Datei nicht gefunden !", std::string(ui::TitleLine())), !c.found);
  EXPECT_EQ(s.chosen, c.found ? c.typed : "B.MOD");
  EXPECT_TRUE(test::NameBoxShows(s, c.found ? c.typed : "B.MOD"));
}

INSTANTIATE_TEST_SUITE_P(Names, FileDialogTypedName,
                         ::testing::Values(TypedCase{"SHOW1.MOD", true}, TypedCase{"show1.mod", true},
                                           TypedCase{"RO.MOD", true}, TypedCase{"NICHTDA.MOD", false},
                                           TypedCase{"*.MOD", false}, TypedCase{"AKT1", false},
                                           TypedCase{"AKT1/../B.MOD", false}, TypedCase{"", false}),
                         [](const auto& info) {
                           std::string name;
                           for (char ch : std::string(info.param.typed)) name += std::isalnum(uint8_t(ch)) ? ch : '_';
                           return "Typed_" + name;
                         });

TEST_F(FileDialogConfirm, SaveHandsOverANewTypedNameWithoutAQuestion) {
  WriteStaleRecord("Save.SST");
  const std::string script =
      std::string("wait 100\n") + test::TypeInto(test::kNameBox, "NEU.MOD") + test::kClickConfirm + "end\n";
  test::StartHeadless(script);
  test::SaveProbe dialog("*.MOD");
  EXPECT_TRUE(test::RunDialog(dialog));
  const files::HandOverRecord r = test::ReadHandOverBytes("Save.SST");
  EXPECT_EQ(r.HandOverName, "NEU.MOD");
  EXPECT_EQ(r.HandOverDir, Dir());
}

TEST_F(FileDialogConfirm, SaveAsksBeforeOverwriting) {
  test::Touch("ALT.MOD");
  struct Case {
    const char* answer;
    const char* click;
    bool handed_over;
  };
  const Case cases[] = {{"Ok", test::kQuestionOk, true}, {"Nein", test::kQuestionNo, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string script = std::string("wait 100\n") + test::TypeInto(test::kNameBox, "alt.mod") +
                               "click 237 385\nwait 1000\nshot question.png\n" + c.click + test::kState + "end\n";
    test::StartHeadless(script);
    test::SaveProbe dialog("*.MOD");
    // "Nein" keeps the dialog open until the script ends.
    EXPECT_EQ(test::RunDialog(dialog), c.handed_over);
    EXPECT_TRUE(test::ShotShowsBox("question.png", "Achtung vorhandene Datei wird", platform::Cp437("überschrieben !")));
    const files::HandOverRecord r = test::ReadHandOverBytes("Save.SST");
    EXPECT_EQ(r.HandOverName, c.handed_over ? "alt.mod" : "");
    EXPECT_EQ(r.HandOverDir, c.handed_over ? Dir() : "");
    if (!c.handed_over) {
      ASSERT_EQ(dialog.states.size(), 1u);
      EXPECT_EQ(dialog.states[0].chosen, "alt.mod");
    }
    platform::RemoveFrontEnd();
  }
}

// Names a caller could not write as one file of the listed directory.
TEST_F(FileDialogConfirm, SaveRefusesNamesThatAreNoFileHere) {
  fs::create_directory("AKT1");
  for (const char* name : {"AKT1", "../X.MOD", "*.MOD", ".."}) {
    SCOPED_TRACE(name);
    const std::string script = std::string("wait 100\n") + test::TypeInto(test::kNameBox, name) +
                               "click 237 385\nwait 1000\nshot refused.png\n" + test::kMessageOk + test::kState +
                               "end\n";
    test::StartHeadless(script);
    test::SaveProbe dialog("*.MOD");
    EXPECT_FALSE(test::RunDialog(dialog));
    EXPECT_TRUE(test::ShotShowsBox("refused.png", platform::Cp437("Ungültiger Dateiname !"),
                                   std::string(ui::TitleLine())));
    EXPECT_EQ(dialog.states.size(), 1u);
    EXPECT_EQ(test::ReadHandOverBytes("Save.SST").HandOverName, "");
    platform::RemoveFrontEnd();
  }
}

}  // namespace
