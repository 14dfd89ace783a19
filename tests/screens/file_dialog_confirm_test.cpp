// Handing over: the records of "Open.SST" and "Save.SST", the open dialog's
// check of a typed name, the save dialog's question before overwriting and
// the names it cannot save under.

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "file_dialog_fixture.h"
#include "platform/cp437.h"
#include "ui/message_box.h"

namespace {

namespace fs = std::filesystem;
namespace dialogs = test::dialogs;

class FileDialogConfirm : public dialogs::FileDialogTest {
 protected:
  // A record left by an earlier run, which the dialog must not hand on.
  static void WriteStaleRecord(const char* file) { files::WriteHandOver(file, {"ALT.MOD", "/irgendwo"}, true); }
};

TEST_F(FileDialogConfirm, OpenHandsOverTheChosenFileAndItsDirectory) {
  WriteStaleRecord("Open.SST");
  fs::create_directory("AKT1");
  dialogs::Touch("AKT1/X.MOD");
  const std::string script =
      std::string("wait 100\n") + dialogs::DoubleClickRow(3) + dialogs::DoubleClickRow(3) + dialogs::kClickConfirm + "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  EXPECT_TRUE(dialogs::RunDialog(dialog));
  const files::HandOverRecord r = dialogs::ReadHandOverBytes("Open.SST");
  EXPECT_EQ(r.HandOverName, "X.MOD");
  EXPECT_EQ(r.HandOverDir, Dir() + "/AKT1");
  // The chosen directory travels only in the record.
  EXPECT_EQ(platform::CurrentDirectory(), Dir());
}

TEST_F(FileDialogConfirm, EndingWithoutAChoiceHandsOverAnEmptyName) {
  dialogs::Touch("X.MOD");
  struct Case {
    const char* name;
    std::string script;
    std::string dir;  // what the record holds besides the empty name
  };
  const Case cases[] = {
      {"confirm with nothing chosen", std::string("wait 100\n") + dialogs::kClickConfirm + "end\n", Dir()},
      {"close after a choice", std::string("wait 100\n") + dialogs::DoubleClickRow(3) + dialogs::kClickClose + "end\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteStaleRecord("Open.SST");
    test::StartHeadless(c.script);
    dialogs::OpenProbe dialog("*.MOD");
    EXPECT_TRUE(dialogs::RunDialog(dialog));
    const files::HandOverRecord r = dialogs::ReadHandOverBytes("Open.SST");
    EXPECT_EQ(r.HandOverName, "");
    EXPECT_EQ(r.HandOverDir, c.dir);
    platform::RemoveFrontEnd();
  }
}

struct TypedCase {
  const char* typed;
  bool found;
};

// The test log names the case instead of dumping its bytes.
void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << "typed " << (*c.typed ? c.typed : "nothing") << ": " << (c.found ? "found" : "not found");
}

class FileDialogTypedName : public FileDialogConfirm, public ::testing::WithParamInterface<TypedCase> {};

// A file is chosen first; a typed name replaces it only when it names a file
// of the listed directory.
TEST_P(FileDialogTypedName, OpenChecksTheTypedName) {
  const TypedCase& c = GetParam();
  dialogs::Touch("B.MOD");
  dialogs::Touch("SHOW1.MOD");
  dialogs::Touch("RO.MOD");
  fs::permissions("RO.MOD", fs::perms::owner_read);
  fs::create_directory("AKT1");
  // Rows: . .. AKT1 B.MOD RO.MOD SHOW1.MOD
  const std::string script = std::string("wait 100\n") + dialogs::DoubleClickRow(4) +
                             dialogs::TypeInto(dialogs::kNameBox, c.typed) + "wait 1000\nshot box.png\n" +
                             "wait 500\nclick 320 250\nwait 500\n" + dialogs::kState + "end\n";
  test::StartHeadless(script);
  dialogs::OpenProbe dialog("*.MOD");
  dialogs::RunDialog(dialog);
  ASSERT_EQ(dialog.states.size(), 1u);
  const dialogs::DialogState& s = dialog.states[0];
  EXPECT_EQ(dialogs::ShotShowsBox("box.png", "Datei nicht gefunden !", std::string(ui::TitleLine())), !c.found);
  EXPECT_EQ(s.chosen, c.found ? c.typed : "B.MOD");
  EXPECT_TRUE(dialogs::NameBoxShows(s, c.found ? c.typed : "B.MOD"));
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

// The chosen name is handed over as typed; the caller makes the files of it.
TEST_F(FileDialogConfirm, SaveHandsOverANewTypedNameWithoutAQuestion) {
  // "MEINE" writes MEINE.MOD and MEINE.Idx, none of which is there.
  dialogs::Touch("M.MOD");
  dialogs::Touch("M.Idx");
  dialogs::Touch("MEINE");
  for (const char* typed : {"NEU.MOD", "MEINE"}) {
    SCOPED_TRACE(typed);
    WriteStaleRecord("Save.SST");
    const std::string script =
        std::string("wait 100\n") + dialogs::TypeInto(dialogs::kNameBox, typed) + dialogs::kClickConfirm + "end\n";
    test::StartHeadless(script);
    dialogs::SaveProbe dialog(files::kCollectionFiles);
    EXPECT_TRUE(dialogs::RunDialog(dialog));
    const files::HandOverRecord r = dialogs::ReadHandOverBytes("Save.SST");
    EXPECT_EQ(r.HandOverName, typed);
    EXPECT_EQ(r.HandOverDir, Dir());
    platform::RemoveFrontEnd();
  }
}

// The question comes for either file of the pair that the name writes.
TEST_F(FileDialogConfirm, SaveAsksBeforeOverwriting) {
  dialogs::Touch("ALT.MOD");
  dialogs::Touch("ALT.Idx");
  dialogs::Touch("NUR.IDX");
  struct Case {
    const char* typed;
    const char* answer;
    const char* click;
    bool handed_over;
  };
  const Case cases[] = {{"alt.mod", "Ok", dialogs::kQuestionOk, true},
                        {"alt.mod", "Nein", dialogs::kQuestionNo, false},
                        {"ALT", "Ok", dialogs::kQuestionOk, true},
                        {"NUR.MOD", "Nein", dialogs::kQuestionNo, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.answer);
    const std::string script = std::string("wait 100\n") + dialogs::TypeInto(dialogs::kNameBox, c.typed) +
                               "click 237 385\nwait 1000\nshot question.png\n" + c.click + dialogs::kState + "end\n";
    test::StartHeadless(script);
    dialogs::SaveProbe dialog(files::kCollectionFiles);
    // "Nein" keeps the dialog open until the script ends.
    EXPECT_EQ(dialogs::RunDialog(dialog), c.handed_over);
    EXPECT_TRUE(dialogs::ShotShowsBox("question.png", "Achtung vorhandene Datei wird", platform::Cp437("überschrieben !")));
    const files::HandOverRecord r = dialogs::ReadHandOverBytes("Save.SST");
    EXPECT_EQ(r.HandOverName, c.handed_over ? c.typed : "");
    EXPECT_EQ(r.HandOverDir, c.handed_over ? Dir() : "");
    if (!c.handed_over) {
      ASSERT_EQ(dialog.states.size(), 1u);
      EXPECT_EQ(dialog.states[0].chosen, c.typed);
    }
    platform::RemoveFrontEnd();
  }
}

// Names a caller could not write as files of the listed directory.
TEST_F(FileDialogConfirm, SaveRefusesNamesThatAreNoFileHere) {
  fs::create_directory("AKT1.MOD");
  fs::create_directory("KOMP.Idx");
  for (const char* name : {"AKT1", "akt1.mod", "KOMP", ".MOD", "../X.MOD", "*.MOD", ".."}) {
    SCOPED_TRACE(name);
    const std::string script = std::string("wait 100\n") + dialogs::TypeInto(dialogs::kNameBox, name) +
                               "click 237 385\nwait 1000\nshot refused.png\n" + dialogs::kMessageOk + dialogs::kState +
                               "end\n";
    test::StartHeadless(script);
    dialogs::SaveProbe dialog(files::kCollectionFiles);
    EXPECT_FALSE(dialogs::RunDialog(dialog));
    EXPECT_TRUE(dialogs::ShotShowsBox("refused.png", platform::Cp437("Ungültiger Dateiname !"),
                                   std::string(ui::TitleLine())));
    EXPECT_EQ(dialog.states.size(), 1u);
    EXPECT_EQ(dialogs::ReadHandOverBytes("Save.SST").HandOverName, "");
    platform::RemoveFrontEnd();
  }
}

}  // namespace
