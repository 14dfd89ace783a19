// Palettes, the first set-up and the help document.

#include <gtest/gtest.h>

#include <set>

#include "data/data_files.h"
#include "files/count_file.h"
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

}  // namespace
