// Icon.Dat: a picture for every number, and each used picture fits the place
// where the screens put it.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "data/data_files.h"
#include "ui/icon_record.h"

namespace {

using data_test::ReadBuilt;
using data_test::Record;

std::vector<ui::IconRecord> Icons() {
  const std::vector<uint8_t> file = ReadBuilt(ui::kIconFile);
  std::vector<ui::IconRecord> icons;
  for (size_t n = 0; n < 100; ++n) icons.push_back(ui::DecodeIcon(Record<ui::kIconRecordBytes>(file, n)));
  return icons;
}

bool SamePicture(const ui::IconRecord& a, const ui::IconRecord& b) {
  return a.width == b.width && a.height == b.height && a.colour == b.colour;
}

const std::set<int> kUsed = {0,  2,  3,  4,  5,  6,  7,  9,  11, 12, 13, 18, 19, 25, 27, 31, 32, 33, 34, 36, 50,
                             53, 54, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 80, 81, 82, 83, 84, 85, 86, 87,
                             90, 91, 92, 93, 94, 95, 96, 97, 98, 99};

TEST(DataIcons, HundredRecordsOfDrawablePictures) {
  const std::vector<uint8_t> file = ReadBuilt(ui::kIconFile);
  EXPECT_EQ(file.size(), 100u * ui::kIconRecordBytes);
  for (const ui::IconRecord& icon : Icons()) {
    EXPECT_GT(icon.width, 0);
    EXPECT_LE(icon.width, ui::kIconColumns);
    EXPECT_GT(icon.height, 0);
    EXPECT_LE(icon.height, ui::kIconRows);
    for (int i = 0; i < ui::kIconColumns; ++i)
      for (int j = 0; j < ui::kIconRows; ++j) {
        EXPECT_GE(icon.colour[i][j], 0);
        EXPECT_LE(icon.colour[i][j], 15);
      }
  }
}

// Unused numbers share one small neutral picture; no used number shows it.
TEST(DataIcons, UsedNumbersHavePicturesOfTheirOwn) {
  const std::vector<ui::IconRecord> icons = Icons();
  const ui::IconRecord& neutral = icons[1];
  EXPECT_LE(neutral.width * neutral.height, 16 * 16);
  for (int n = 0; n < 100; ++n) EXPECT_EQ(SamePicture(icons[n], neutral), !kUsed.contains(n)) << "icon " << n;
}

// An icon button's outline runs from (x - 1, y - 1) to (x + w + 2, y + h + 2);
// it must end before the neighbour on the right and below.
struct ButtonPlace {
  int icon, x, y, right_limit, bottom_limit;
  const char* where;
};

TEST(DataIcons, IconButtonsFitTheirPlaces) {
  std::vector<ButtonPlace> places = {
      {80, 151, 51, 177, 69, "main menu top row"},  {81, 179, 51, 205, 69, "main menu top row"},
      {82, 284, 51, 310, 69, "main menu top row"},  {83, 312, 51, 338, 69, "main menu top row"},
      {84, 340, 51, 366, 69, "main menu top row"},  {87, 368, 51, 394, 69, "main menu top row"},
      {86, 458, 51, 484, 69, "main menu top row"},  {85, 541, 51, 568, 69, "main menu top row"},
      {12, 111, 316, 166, 347, "digital player"},   {13, 168, 316, 336, 347, "digital player"},
      {25, 338, 316, 394, 347, "digital player"},   {12, 134, 265, 189, 299, "takt player"},
      {13, 191, 265, 312, 299, "takt player"},      {25, 314, 265, 389, 299, "takt player"},
      {2, 114, 273, 147, 311, "text editor"},       {3, 149, 273, 182, 311, "text editor"},
      {6, 184, 273, 231, 311, "text editor"},       {12, 233, 275, 293, 311, "text editor"},
      {13, 295, 275, 374, 311, "text editor"},      {7, 501, 273, 540, 311, "text editor"},
      {12, 113, 273, 173, 306, "online help"},      {13, 175, 273, 479, 306, "online help"},
      {25, 480, 273, 540, 306, "online help"},      {2, 516, 116, 549, 149, "paint tool"},
      {3, 551, 116, 585, 149, "paint tool"},        {4, 516, 151, 549, 429, "paint tool"},
      {5, 551, 151, 585, 429, "paint tool"},        {9, 350, 210, 399, 239, "switcher"},
      {36, 70, 380, 95, 394, "file dialog drives"}, {36, 106, 380, 131, 394, "file dialog drives"},
      {36, 142, 380, 169, 394, "file dialog drives"},
  };
  for (int i = 0; i < 10; ++i)
    places.push_back({90 + i, 589, 70 + 40 * i, 629, i < 9 ? 108 + 40 * i : 469, "main menu right column"});
  for (int k = 0; k < 6; ++k) places.push_back({0, 110 + 40 * k, 210, 148 + 40 * k, 239, "switcher"});
  for (int n = 0; n < 10; ++n) {
    const int r = n / 5, c = n % 5;
    places.push_back({65 + n, 390 + 35 * c, 150 + 23 * r, 423 + 35 * c, 171 + 23 * r, "recorder keys"});
  }
  const std::vector<ui::IconRecord> icons = Icons();
  for (const ButtonPlace& p : places) {
    const ui::IconRecord& icon = icons[size_t(p.icon)];
    EXPECT_LE(p.x + icon.width + 2, p.right_limit) << "icon " << p.icon << " in the " << p.where;
    EXPECT_LE(p.y + icon.height + 2, p.bottom_limit) << "icon " << p.icon << " in the " << p.where;
  }
}

// Pictures drawn without a button cover (x + 1, y + 1) to (x + w, y + h).
TEST(DataIcons, DrawnPicturesFitTheirPlaces) {
  const std::vector<ui::IconRecord> icons = Icons();
  for (int n : {11, 34}) {  // the message box's well, inside its double bevel
    EXPECT_LE(158 + icons[n].width, 208) << n;
    EXPECT_LE(180 + icons[n].height, 222) << n;
  }
  for (int n : {18, 27, 31, 32, 33}) {
    EXPECT_LE(65 + icons[n].width, 97) << n << ": runs into the dialog's name highlight";
    EXPECT_LE(icons[n].height, 11) << n << ": taller than the picker's row highlight";
  }
  for (int n : {53, 54}) {
    EXPECT_LE(113 + icons[n].width, 160) << n << ": runs into lamp 1 of the strip";
    EXPECT_LE(452 + icons[n].height, 469) << n << ": leaves the main menu's client area";
  }
}

// A picture that replaces another in the same place must cover it whole.
TEST(DataIcons, PicturesThatReplaceEachOtherHaveOneSize) {
  const std::vector<ui::IconRecord> icons = Icons();
  for (const auto& group : std::vector<std::vector<int>>{{18, 27, 31, 32, 33}, {53, 54}, {12, 13, 25}}) {
    for (int n : group) {
      EXPECT_EQ(icons[n].width, icons[group[0]].width) << n;
      EXPECT_EQ(icons[n].height, icons[group[0]].height) << n;
    }
  }
}

TEST(DataIcons, TileAndEmptySlotMatchTheGrabbedRectangles) {
  const std::vector<ui::IconRecord> icons = Icons();
  EXPECT_EQ(icons[19].width, 50);
  EXPECT_EQ(icons[19].height, 40);
  EXPECT_EQ(icons[50].width, 55);
  EXPECT_EQ(icons[50].height, 40);
  // The selection frame is removed by drawing it in the client's white; where
  // it crosses the tile picture (columns 46-47 and rows 31-32) the picture
  // must be white too, or deselecting would scar it.
  for (int j = 1; j <= 32; ++j)
    for (int i : {46, 47}) EXPECT_EQ(icons[19].colour[i - 1][j - 1], 15) << "column " << i << " row " << j;
  for (int i = 1; i <= 47; ++i)
    for (int j : {31, 32}) EXPECT_EQ(icons[19].colour[i - 1][j - 1], 15) << "column " << i << " row " << j;
  // After a collection is loaded the tile picture is grabbed over the empty
  // slot's last five columns; they must look like the client area.
  for (int i = 51; i <= 55; ++i)
    for (int j = 1; j <= 40; ++j) EXPECT_EQ(icons[50].colour[i - 1][j - 1], 15) << "column " << i << " row " << j;
}

}  // namespace
