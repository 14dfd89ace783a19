// The module picker "New VModul": its rows of working modules, marking and
// taking a module with two clicks, scrolling, and the entry "ADD" appends
// to the working video list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "files/module_files.h"
#include "files/video_list.h"
#include "platform/surface.h"
#include "screens/video/module_picker.h"
#include "support/headless_fixture.h"
#include "support/reference_png.h"
#include "support/shots.h"
#include "support/video_lists.h"

namespace {

using screens::ModulePicker;

// Row r (1..9) with the picker where it opens; a second click follows
// after half a second, so that it is no double click.
std::string Row(int r) { return "click 270 " + std::to_string(197 + 16 * r) + "\nwait 500\n"; }
// Each click ends in a wait of 500 ms, so scripts can be joined in any order without two
// neighbouring clicks becoming a double click.
const std::string kAdd = "click 245 390\nwait 500\n", kUndo = "click 325 390\nwait 500\n";
const std::string kScrollDown = "click 361 320\nwait 500\n";  // the track below the thumb: 9 rows on

// Name, number and pattern depend on the number, so a test can tell which module was taken: module
// 2 has the pattern 20, 21, 22 and so on. OnTime and OffTime are the same for all numbers but lie
// 100 apart, so a mix-up of the two would show.
files::LightModule Module(int16_t number) {
  files::LightModule m = files::NewLightModule();
  m.Name = "Modul" + std::to_string(number);
  m.Number = number;
  for (int s = 0; s < files::kSteps; ++s) {
    m.Pattern[size_t(s)] = uint8_t(10 * number + s);
    m.OnTime[size_t(s)] = uint16_t(300 + s);
    m.OffTime[size_t(s)] = uint16_t(400 + s);
  }
  return m;
}

class ModulePickerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::CopyAllShipped(); }
  void TearDown() override { platform::RemoveFrontEnd(); }

  void WorkingModules(int count) {
    // The file opens with one blank record, and module k follows as the k-th record after it. The
    // count is kept separately and has to agree; a count of 0 leaves just the blank record.
    std::vector<uint8_t> file(files::kLightModuleBytes, 0);
    for (int16_t k = 1; k <= count; ++k) {
      const auto b = files::EncodeLightModule(Module(k));
      file.insert(file.end(), b.begin(), b.end());
    }
    test::WriteFile(files::kWorkingModuleFile, file);
    files::WriteModuleCount(int16_t(count));
  }
  // Both runs of a test use the same directory, so an entry added by the first is still in the
  // list for the second.
  std::unique_ptr<ModulePicker> Run(const std::string& script) {
    test::StartHeadless("wait 200\n" + script + "wait 300\nend\n");
    auto picker = std::make_unique<ModulePicker>();
    picker->Init();
    test::RunUntilScriptEnds(*picker);
    return picker;
  }

  test::TempDir dir_;
};

TEST_F(ModulePickerTest, TheSecondClickOnARowTakesItsModuleAndAddAppendsItsEntry) {
  WorkingModules(4);
  // An entry is already there, so the test can tell appending from overwriting.
  test::WriteList("NoName", {test::ListEntry("Alt", 9, 1000, 200)});
  auto picker = Run(Row(7) + Row(7) + Row(2) + Row(2) + "shot picked.png\n" + kAdd);
  EXPECT_EQ(picker->QuitLoop, 1);
  const std::vector<files::VideoEntry> entries = test::EntriesOf("NoName.Vid");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(test::CountOf("NoName.Idx"), 2);
  const files::LightModule chosen = Module(2);
  const files::VideoEntry& added = entries[1];
  EXPECT_EQ(added.Name, chosen.Name);
  EXPECT_EQ(added.Number, 2);
  EXPECT_EQ(added.Pattern, chosen.Pattern);
  EXPECT_EQ(added.OnTime, chosen.OnTime);
  EXPECT_EQ(added.OffTime, chosen.OffTime);
  // Module() sets none of these three, so the entry gets them without the test supplying them.
  EXPECT_EQ(added.AnZeit, 25);
  EXPECT_EQ(added.TaktPause, 50);
  EXPECT_EQ(added.PlayTime, 3000);
  // Rows 5..9 are empty: clicking row 7 marked nothing.
  const platform::RgbImage picked = test::ReadShot("picked.png");
  // The sample point lies six pixels above the click point of the row: y is 223 for row 2, which
  // is clicked at 229.
  EXPECT_EQ(test::ShotColour(picked, 300, 191 + 16 * 2), 12);  // row 2 marked
  EXPECT_EQ(test::ShotColour(picked, 300, 191 + 16 * 7), 11);
  test::ExpectMatchesReference(picked, "module_picker_taken");
}

// Twelve modules do not fit the nine rows. As opened, the last one shown is 9; after scrolling it
// is 12, where the modules end. The single click on row 1 does not count as taking module 1.
TEST_F(ModulePickerTest, AddWithoutASecondClickTakesTheLastModuleShown) {
  WorkingModules(12);
  Run(Row(1) + kAdd);
  EXPECT_EQ(test::EntriesOf("NoName.Vid").at(0).Name, "Modul9");
  Run(kScrollDown + kAdd);
  EXPECT_EQ(test::EntriesOf("NoName.Vid").at(1).Name, "Modul12");
}

TEST_F(ModulePickerTest, UndoAndAnEmptyModuleFileAddNothing) {
  WorkingModules(3);
  Run(Row(1) + Row(1) + kUndo);
  EXPECT_EQ(files::ReadWorkingCount(), 0);
  WorkingModules(0);
  Run(Row(1) + Row(1) + kAdd);
  EXPECT_EQ(files::ReadWorkingCount(), 0);
  // The entries are checked as well as the count, since an entry written without raising the count
  // would otherwise go unnoticed.
  EXPECT_TRUE(test::ReadFile("NoName.Vid").empty());
}

}  // namespace
