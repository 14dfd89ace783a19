/*
 * Tests reading icon records from "Icon.Dat" and drawing them as pictures or as buttons. Each test
 * gets its own temporary directory and a headless screen, and most write an icon file with a known
 * pattern there before drawing. Pixels are then compared with the record, the bevel and the
 * outline. The error tests turn a thrown RuntimeError into its code, so a missing, short or cut
 * file can be checked by number.
 */
#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/run_error.h"
#include "support/headless_fixture.h"
#include "ui/icon.h"

namespace {

// Column i, row j (from 0) gets a colour that tells them apart.
ui::IconRecord PatternIcon(int width, int height) {
  // The colours stay within 1 to 6, so picture pixels cannot be mistaken for the background 0 or
  // the bevel colours 8 and 15. The whole record is filled, also beyond width and height. For
  // example, column 19, row 30 gives 1 + 87 % 6 = 4.
  ui::IconRecord icon;
  for (int i = 0; i < ui::kIconColumns; ++i)
    for (int j = 0; j < ui::kIconRows; ++j) icon.colour[i][j] = int16_t(1 + (i * 3 + j) % 6);
  icon.width = int16_t(width);
  icon.height = int16_t(height);
  return icon;
}

// Writes the records back to back, so an icon's index is its position in the vector. cut_bytes
// shortens the last record and must not exceed the total size, because the unsigned subtraction
// would wrap.
void WriteIconFile(const std::vector<ui::IconRecord>& icons, size_t cut_bytes = 0) {
  std::vector<uint8_t> bytes;
  for (const auto& icon : icons) {
    ui::IconBytes b = ui::EncodeIcon(icon);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  bytes.resize(bytes.size() - cut_bytes);
  test::WriteFile("Icon.Dat", bytes);
}

// Gives 0 when nothing was thrown. The plain function pointer accepts only lambdas without
// captures; other exception types pass through and fail the test.
int RunErrorCode(void (*call)()) {
  try {
    call();
  } catch (const platform::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

class IconTest : public ::testing::Test {
 protected:
  void SetUp() override { test::StartHeadless(""); }
  void TearDown() override { platform::RemoveFrontEnd(); }
  test::TempDir dir_;
};

// The file is read once, but a new "Icon.Dat" is what the next icon shows.
TEST_F(IconTest, AnIconFileThatChangesIsReadAnew) {
  WriteIconFile({PatternIcon(10, 10)});
  ui::DrawIcon(100, 100, 0);
  EXPECT_EQ(platform::GetPixel(101, 101), PatternIcon(10, 10).colour[0][0]);
  ui::IconRecord other = PatternIcon(10, 10);
  other.colour[0][0] = 14;
  // The old file held one record, so icon 1 can only come from the new one. Colour 14 does not
  // occur in the pattern either.
  WriteIconFile({other, other});
  ui::DrawIcon(200, 100, 1);
  EXPECT_EQ(platform::GetPixel(201, 101), 14);
}

TEST_F(IconTest, IconButtonRectangleAndPictureOfIconZero) {
  const ui::IconRecord icon = PatternIcon(50, 40);
  WriteIconFile({icon});
  test::RecordingModule m;
  m.CurrentPage = 1;
  ui::AddIconButton(m, 0, 100, 100, 0, 1, 30, "Play1");

  ASSERT_EQ(m.Pages[1].IconButtons.size(), 1u);
  const core::IconButton& b = *m.Pages[1].IconButtons[0];
  EXPECT_EQ(m.NewIconButton, &b);
  // The rectangle is the corner plus the icon's size: 100 + 50 and 100 + 40. The picture starts
  // one pixel further in, so column i, row j appears at (101 + i, 101 + j); column 19, row 30 is
  // therefore at (120, 131).
  EXPECT_EQ((std::array<int, 4>{b.X1, b.Y1, b.X2, b.Y2}), (std::array<int, 4>{100, 100, 150, 140}));
  EXPECT_EQ(b.IconIndex, 0);
  EXPECT_EQ(b.Id, "Play1");

  // Column after column: the corners show the picture the right way round.
  EXPECT_EQ(platform::GetPixel(101, 101), icon.colour[0][0]);
  EXPECT_EQ(platform::GetPixel(150, 101), icon.colour[49][0]);
  EXPECT_EQ(platform::GetPixel(101, 140), icon.colour[0][39]);
  EXPECT_EQ(platform::GetPixel(150, 140), icon.colour[49][39]);
  EXPECT_EQ(platform::GetPixel(120, 131), icon.colour[19][30]);
  // Raised bevel on the free first row and column, dark beyond the picture,
  // the outline outside it all.
  EXPECT_EQ(platform::GetPixel(100, 120), 15);
  EXPECT_EQ(platform::GetPixel(120, 100), 15);
  EXPECT_EQ(platform::GetPixel(151, 120), 8);
  EXPECT_EQ(platform::GetPixel(120, 141), 8);
  EXPECT_EQ(platform::GetPixel(99, 120), 0);
  EXPECT_EQ(platform::GetPixel(152, 120), 0);
  EXPECT_TRUE(platform::PointerVisible());
}

TEST_F(IconTest, BevelByStyleAndPressed) {
  struct Case {
    int style, pressed;
    int left, right, outer_left, outer_right;
  };
  // Rectangle (200, 200)-(230, 220); style 2 adds a line outside each side.
  const Case cases[] = {
      {1, 0, 15, 8, 0, 0},
      {1, 1, 8, 15, 0, 0},
      {2, 0, 15, 8, 15, 8},
      {2, 1, 8, 15, 8, 15},
  };
  for (const Case& c : cases) {
    platform::ClearScreen();
    ui::DrawIconBevel(200, 200, 230, 220, c.pressed, c.style);
    EXPECT_EQ(platform::GetPixel(200, 210), c.left) << c.style << c.pressed;
    EXPECT_EQ(platform::GetPixel(215, 200), c.left) << c.style << c.pressed;
    EXPECT_EQ(platform::GetPixel(231, 210), c.right) << c.style << c.pressed;
    EXPECT_EQ(platform::GetPixel(215, 221), c.right) << c.style << c.pressed;
    EXPECT_EQ(platform::GetPixel(199, 210), c.outer_left) << c.style << c.pressed;
    EXPECT_EQ(platform::GetPixel(232, 210), c.outer_right) << c.style << c.pressed;
  }
}

TEST_F(IconTest, DoubleBevelButtonHasItsOutlineFurtherOut) {
  WriteIconFile({PatternIcon(20, 10)});
  test::RecordingModule m;
  m.CurrentPage = 1;
  ui::AddIconButton(m, 0, 100, 100, 0, 2, 30, "X");
  // Outline (98, 98)-(123, 113); the extra bevel lines at 99 and 122.
  EXPECT_EQ(platform::GetPixel(98, 105), 0);
  EXPECT_EQ(platform::GetPixel(123, 105), 0);
  EXPECT_EQ(platform::GetPixel(99, 105), 15);
  EXPECT_EQ(platform::GetPixel(122, 105), 8);
}

TEST_F(IconTest, SizeIsLimitedToTheRecordAndColoursToFourBits) {
  struct Case {
    int width, height;
    int drawn_w, drawn_h;
  };
  // A record holds 60 columns by 40 rows. Larger sizes are cut to that and negative ones become 0,
  // so a bad size cannot lead to reads outside the colour array.
  const Case cases[] = {{30000, 30000, 60, 40}, {-5, 10, 0, 10}, {10, 0, 10, 0}, {60, 40, 60, 40}};
  for (const Case& c : cases) {
    ui::IconRecord icon = PatternIcon(c.width, c.height);
    // Only the low four bits may reach the screen: 0x7FF3 is drawn as 3, and the -1 below as 15.
    for (auto& column : icon.colour)
      for (auto& v : column) v = int16_t(0x7FF3);
    icon.colour[0][0] = -1;
    WriteIconFile({icon});
    platform::ClearScreen();
    test::RecordingModule m;
    m.CurrentPage = 1;
    ui::AddIconButton(m, 0, 300, 300, 0, 1, 30, "Big");

    const core::IconButton& b = *m.NewIconButton;
    EXPECT_EQ(b.X2 - b.X1, c.drawn_w) << c.width;
    EXPECT_EQ(b.Y2 - b.Y1, c.drawn_h) << c.height;
    int pixels = 0;
    // The scan goes past the largest picture to catch pixels drawn too far. It starts at 301
    // because the light bevel at 300 is also colour 15 and would be counted as picture.
    for (int x = 301; x < 370; ++x)
      for (int y = 301; y < 350; ++y) {
        const int colour = platform::GetPixel(x, y);
        if (colour != 3 && colour != 15) continue;
        const bool picture = x <= 300 + c.drawn_w && y <= 300 + c.drawn_h;
        EXPECT_TRUE(picture) << c.width << ": " << x << "," << y;
        pixels += picture;
      }
    // Together with the position check this means that each picture pixel was drawn, for example
    // 60 * 40 = 2400.
    EXPECT_EQ(pixels, c.drawn_w * c.drawn_h) << c.width;
    if (c.drawn_w > 0 && c.drawn_h > 0) {
      EXPECT_EQ(platform::GetPixel(301, 301), 15);
    }
  }
}

TEST_F(IconTest, MissingFileIsRunTimeErrorTwo) {
  EXPECT_EQ(RunErrorCode([] { ui::ReadIcon(0); }), platform::kErrFileNotFound);
  test::RecordingModule m;
  m.CurrentPage = 1;
  EXPECT_THROW(ui::AddIconButton(m, 0, 10, 10, 0, 1, 30, "X"), platform::RuntimeError);
  // The error must come before the button is registered, or the page would keep a button without a
  // picture.
  EXPECT_TRUE(m.Pages[1].IconButtons.empty());
}

TEST_F(IconTest, IconBeyondTheEndOrTruncatedIsRunTimeError) {
  WriteIconFile({PatternIcon(10, 10), PatternIcon(12, 12)});
  EXPECT_EQ(ui::ReadIcon(1).width, 12);
  // For an index outside the file only a failure is required, not a particular code. A record that
  // begins in the file but ends early must give the disk read error.
  EXPECT_NE(RunErrorCode([] { ui::ReadIcon(2); }), 0);
  EXPECT_NE(RunErrorCode([] { ui::ReadIcon(-1); }), 0);
  EXPECT_NE(RunErrorCode([] { ui::DrawIcon(0, 0, 5); }), 0);

  // The cut of 100 bytes falls entirely into the second record, so icon 0 must stay readable.
  WriteIconFile({PatternIcon(10, 10), PatternIcon(12, 12)}, 100);
  EXPECT_EQ(ui::ReadIcon(0).width, 10);
  EXPECT_EQ(RunErrorCode([] { ui::ReadIcon(1); }), platform::kErrDiskRead);
}

TEST_F(IconTest, ShippedLibraryHoldsIconsZeroToNinetyNine) {
  test::CopyShipped({"Icon.Dat"});
  for (int i = 0; i < 100; ++i) {
    const ui::IconRecord icon = ui::ReadIcon(i);
    EXPECT_GT(icon.DrawWidth(), 0) << i;
    EXPECT_GT(icon.DrawHeight(), 0) << i;
  }
}

}  // namespace
