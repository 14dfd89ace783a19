// Reference pictures of the open and the save dialog as they open over a
// plain screen.

#include <string>

#include "file_dialog_fixture.h"
#include "support/reference_png.h"

namespace {

namespace fs = std::filesystem;
namespace dialogs = test::dialogs;

class FileDialogPicture : public dialogs::FileDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FileDialogPicture, AsOpened) {
  const std::string kind = GetParam();
  // Deep enough that the path box shows only names of the test's own.
  fs::create_directories("LICHTSHOWS/STUDIO2/SAMSTAG");
  fs::current_path("LICHTSHOWS/STUDIO2/SAMSTAG");
  dialogs::WriteDialogIcons();
  fs::create_directory("AKT1");
  fs::create_directory("AKT2");
  for (const char* f : {"ABEND.MOD", "MORGEN.MOD", "NACHT.MOD", "NOTIZ.TXT"}) dialogs::Touch(f);
  fs::permissions("NACHT.MOD", fs::perms::owner_read);

  test::StartHeadless("wait 100\nshot dialog.png\nend\n");
  if (kind == "open") {
    dialogs::OpenProbe dialog("*.MOD");
    dialogs::RunDialog(dialog);
  } else {
    dialogs::SaveProbe dialog(files::kCollectionFiles);
    dialogs::RunDialog(dialog);
  }
  test::ExpectShotMatchesReference("dialog.png", "file_dialog_" + kind);
  fs::current_path(Dir());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogPicture, ::testing::Values("open", "save"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
