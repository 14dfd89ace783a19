// The online help on a document that is not there: the run-time error of a
// missing file, after the window was opened.

#include <gtest/gtest.h>

#include "platform/front_end.h"
#include "platform/run_error.h"
#include "screens/text/online_help.h"
#include "support/headless_fixture.h"

namespace {

TEST(OnlineHelpScreen, AMissingDocumentIsTheRunTimeErrorOfAMissingFile) {
  test::TempDir dir;
  test::CopyAllShipped();
  test::StartHeadless("end\n");
  screens::OnlineHelp help("FEHLT.WRI", 1, 2);
  int code = 0;
  try {
    help.Init();
  } catch (const platform::RuntimeError& e) {
    code = e.code();
  }
  EXPECT_EQ(code, platform::kErrFileNotFound);
  EXPECT_EQ(help.CurrentPage, 3);
  platform::RemoveFrontEnd();
}

}  // namespace
