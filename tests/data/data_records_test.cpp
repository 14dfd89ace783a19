// Palettes, the first set-up, the help document, the working video list and
// the example collection.

#include <gtest/gtest.h>

#include <set>

#include "data/data_files.h"
#include "files/count_file.h"
#include "files/light_module.h"
#include "files/setup_record.h"
#include "files/text_page.h"
#include "files/user_palette.h"
#include "files/video_list.h"

namespace {

using data_test::AllZero;
using data_test::ReadBuilt;
using data_test::Record;

files::UserPalette Palette(const char* name) {
  const std::vector<uint8_t> file = ReadBuilt(name);
  EXPECT_EQ(file.size(), 96u) << name;
  EXPECT_TRUE(AllZero(Record<files::kUserPaletteBytes>(file, 0))) << name;
  return files::DecodePalette(Record<files::kUserPaletteBytes>(file, 1));
}

TEST(DataRecords, StandardPaletteHoldsTheVgaColours) {
  const uint8_t vga[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                              {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                              {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  const files::UserPalette p = Palette(files::kStandardPaletteFile);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(p.red[i], vga[i][0]) << "colour " << i;
    EXPECT_EQ(p.green[i], vga[i][1]) << "colour " << i;
    EXPECT_EQ(p.blue[i], vga[i][2]) << "colour " << i;
  }
}

// The blanker restores the user palette even when the set-up never loads it,
// so the first one must not change the screen's colours.
TEST(DataRecords, FirstUserPaletteIsTheStandardOne) {
  const files::UserPalette user = Palette(files::kUserPaletteFile);
  const files::UserPalette standard = Palette(files::kStandardPaletteFile);
  EXPECT_EQ(user.red, standard.red);
  EXPECT_EQ(user.green, standard.green);
  EXPECT_EQ(user.blue, standard.blue);
}

TEST(DataRecords, FirstSetupHasEightLampsOnTheirOwnChannelsAndColours) {
  const std::vector<uint8_t> file = ReadBuilt(files::kSetupFile);
  ASSERT_EQ(file.size(), 54u);
  EXPECT_TRUE(AllZero(Record<files::kSetupRecordBytes>(file, 0)));
  const files::SetupRecord s = files::DecodeSetup(Record<files::kSetupRecordBytes>(file, 1));
  EXPECT_EQ(s.LampCount, 8);
  EXPECT_EQ(s.PaletteOn, 0);
  std::set<int> colours;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s.LampLetter[i], 'A' + i);
    EXPECT_EQ(s.LampChannel[i], i);
    EXPECT_GE(s.LampColour[i], 2);
    EXPECT_LE(s.LampColour[i], 15);
    colours.insert(s.LampColour[i]);
  }
  EXPECT_EQ(colours.size(), 8u);
}

TEST(DataRecords, HelpDocumentHasTwoPagesOfVisibleGermanText) {
  const std::vector<uint8_t> file = ReadBuilt("TEST.WRI");
  ASSERT_EQ(file.size(), 3u * files::kTextPageBytes);
  EXPECT_TRUE(AllZero(Record<files::kTextPageBytes>(file, 0)));
  std::set<uint8_t> characters;
  for (size_t n = 1; n <= 2; ++n) {
    const files::TextPage page = files::DecodeTextPage(Record<files::kTextPageBytes>(file, n));
    int text_cells = 0;
    std::set<int> heading_colours, body_colours;
    for (int c = 0; c < files::kTextColumns; ++c)
      for (int r = 0; r < files::kTextRows; ++r) {
        const files::TextCell cell = page.cell[c][r];
        if (cell.character == files::kBlankCharacter && cell.colour == files::kPaperColour) continue;
        EXPECT_NE(cell.colour, files::kPaperColour) << "invisible text on page " << n;
        EXPECT_NE(cell.character, ' ') << "a blank that is not a blank cell on page " << n;
        ++text_cells;
        characters.insert(cell.character);
        (r == 0 ? heading_colours : body_colours).insert(cell.colour);
      }
    EXPECT_GT(text_cells, 200) << "page " << n;
    EXPECT_FALSE(heading_colours.empty()) << "page " << n << " has no heading";
    for (int colour : heading_colours) EXPECT_FALSE(body_colours.contains(colour)) << "heading not set apart";
  }
  // German letters are stored in code page 437 (ü 129, ä 132, ö 148).
  EXPECT_TRUE(characters.contains(129) || characters.contains(132) || characters.contains(148));
  EXPECT_FALSE(characters.contains(0xC3)) << "UTF-8 bytes in the document";
}

// A fresh show directory gets a working video list without an entry.
TEST(DataRecords, WorkingVideoListIsEmpty) {
  const std::vector<uint8_t> index = ReadBuilt(files::kWorkingListIndexFile);
  ASSERT_EQ(index.size(), 4u);
  EXPECT_TRUE(AllZero(Record<files::kCountRecordBytes>(index, 0)));
  EXPECT_EQ(files::DecodeCount(Record<files::kCountRecordBytes>(index, 1)), 0);
  EXPECT_TRUE(ReadBuilt(files::kWorkingListFile).empty());
}

// The example collection as the editor would have made it on the shipped
// set-up: each lamp's cell is its channel bit, each pattern their sum, and
// module k carries the number k.
TEST(DataRecords, ExampleCollectionHoldsTheFirstShowsModules) {
  const std::vector<uint8_t> index = ReadBuilt("BEISPIEL.Idx");
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(files::DecodeCount(Record<files::kCountRecordBytes>(index, 1)), 4);
  const std::vector<uint8_t> file = ReadBuilt("BEISPIEL.MOD");
  ASSERT_EQ(file.size(), 5u * files::kLightModuleBytes);
  EXPECT_TRUE(AllZero(Record<files::kLightModuleBytes>(file, 0)));
  std::vector<files::LightModule> modules;
  for (size_t k = 1; k <= 4; ++k) {
    modules.push_back(files::DecodeLightModule(Record<files::kLightModuleBytes>(file, k)));
    EXPECT_EQ(modules.back().Number, int16_t(k));
    for (int s = 0; s < files::kSteps; ++s) {
      unsigned sum = 0;
      for (int l = 0; l < files::kLamps; ++l) {
        const uint8_t cell = modules.back().Matrix[s][l];
        EXPECT_TRUE(cell == 0 || cell == 1u << l) << modules.back().Name << " step " << s + 1;  // lamp l on channel l
        sum += cell;
      }
      EXPECT_EQ(modules.back().Pattern[s], sum) << modules.back().Name << " step " << s + 1;
    }
  }
  EXPECT_EQ(modules[0].Name, "Lauflicht");
  EXPECT_EQ(modules[1].Name, "Blitz");
  // The manual's running light: lamp A, B, ... H, then A..D again; step 1
  // lit for 500 ms, the rest as a new module's.
  for (int s = 0; s < files::kSteps; ++s) {
    EXPECT_EQ(modules[0].Pattern[s], 1 << (s % 8)) << "step " << s + 1;
    EXPECT_EQ(modules[0].OnTime[s], s == 0 ? 500 : files::kNewStepTime);
    EXPECT_EQ(modules[0].OffTime[s], files::kNewStepTime);
    EXPECT_EQ(modules[1].Pattern[s], s == 0 || s == 2 ? 255 : 0) << "step " << s + 1;
  }
}

}  // namespace
