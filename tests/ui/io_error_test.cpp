// Readable texts for I/O result codes, and the empty menu file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/module.h"
#include "platform/record_file.h"
#include "support/headless_fixture.h"
#include "ui/io_error.h"
#include "ui/menu_definition.h"

namespace {

TEST(IoErrorTest, CodesHaveTheirTextsAndUnknownCodesNone) {
  // Besides 0 and -1, the list tries gaps between known codes and 215, just past the last known
  // one. They all give an empty text, not a general message.
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {1, "Invalid function number"},
      {2, "File not found"},
      {17, "Cannot rename across drives"},
      {100, "Disk read error"},
      {106, "Invalid numeric format"},
      {150, "Disk is write-protecte"},
      {151, "Bad drive request struct length (655)"},
      {158, "Sector Not Found"},
      {162, "Hardware failure"},
      {200, "Division by zero"},
      {214, "Collection overflow error"},
      {0, ""},
      {7, ""},
      {18, ""},
      {153, ""},
      {155, ""},
      {215, ""},
      {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::IoErrorTextFor(c.code), c.text) << c.code;
}

// Code 18 has no text of its own but still counts as a failure, and the previous text stays.
// Callers must therefore go by the return value: after code 18 the text may belong to an earlier
// error.
TEST(IoErrorTest, AFailureSetsTheTextOnlyWhenTheCodeIsKnown) {
  core::Module m;
  m.IoErrorText = "vorher";
  EXPECT_FALSE(ui::IoErrorMessage(m, 0));
  EXPECT_EQ(m.IoErrorText, "vorher");
  EXPECT_TRUE(ui::IoErrorMessage(m, 18));  // still a failure
  EXPECT_EQ(m.IoErrorText, "vorher");
  EXPECT_TRUE(ui::IoErrorMessage(m, 5));
  EXPECT_EQ(m.IoErrorText, "File access denied");
  EXPECT_TRUE(ui::IoErrorMessage(m, 18));
  EXPECT_EQ(m.IoErrorText, "File access denied");
}

TEST(IoErrorTest, TakesThePlatformResultOnce) {
  test::TempDir dir;
  core::Module m;
  // Clears a result left over from earlier work. With checking off, the failing Reset then keeps
  // its code for IoErrorMessage to fetch instead of raising an error.
  platform::IoResult();
  platform::SetIoChecking(false);
  platform::RecordFile file;
  file.Assign("FEHLT.PDM");
  file.Reset(ui::kMenuDefBytes);
  platform::SetIoChecking(true);
  EXPECT_TRUE(ui::IoErrorMessage(m));
  EXPECT_EQ(m.IoErrorText, "File not found");
  EXPECT_FALSE(ui::IoErrorMessage(m));  // taken
}

TEST(IoErrorTest, CreateMenuFileMakesAnEmptyFileOrEmptiesOne) {
  test::TempDir dir;
  ui::CreateMenuFile("NEU");
  ASSERT_TRUE(std::filesystem::exists("NEU.PDM"));
  EXPECT_EQ(std::filesystem::file_size("NEU.PDM"), 0u);

  test::WriteFile("ALT.PDM", std::vector<uint8_t>(2 * ui::kMenuDefBytes, 7));
  // Checking is turned off first because a CreateMenuFile that simply switched it on at its end
  // would otherwise go unnoticed. It is turned on again below for the tests that follow.
  platform::SetIoChecking(false);
  ui::CreateMenuFile("ALT");
  EXPECT_FALSE(platform::IoChecking());  // left as it was
  platform::SetIoChecking(true);
  EXPECT_EQ(std::filesystem::file_size("ALT.PDM"), 0u);
}

}  // namespace
