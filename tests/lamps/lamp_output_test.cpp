// SetLamps and GetLamps: the byte on the port, the lamp state, and the strip
// of lamp symbols drawn from the set-up read once per run.

#include <gtest/gtest.h>

#include "files/setup_record.h"
#include "lamps/lamp_output.h"
#include "platform/graphics.h"
#include "platform/lamp_port.h"
#include "platform/run_error.h"
#include "support/headless_fixture.h"

namespace {

// Neither the 0 of outlines and letters nor the 8 of an unlit lamp, so both count as drawn against
// it.
constexpr int kBackground = 7;
constexpr int kStripY = 445;
// Centre of a lamp, counted from 1: lamp 1 is at 170, lamp 8 at 408. Position 9, at 442, is where
// a ninth lamp would stand, and the tests look there for stray drawing.
int LampX(int lamp) { return 170 + 34 * (lamp - 1); }

struct Lamp {
  char letter;
  uint8_t colour;
  // Number of the bit in the lamp byte that lights this lamp: channel 0 answers to 1, channel 1 to
  // 2.
  uint8_t channel;
};

// Writes a set-up file in which count is stored apart from the number of lamps given, so a file
// can claim more lamps than it describes.
void WriteSetup(uint8_t count, const std::vector<Lamp>& lamps) {
  files::SetupRecord r;
  r.LampCount = count;
  // Stops at eight, the number of lamps the record has room for.
  for (size_t i = 0; i < lamps.size() && i < 8; ++i) {
    r.LampLetter[i] = uint8_t(lamps[i].letter);
    r.LampColour[i] = lamps[i].colour;
    r.LampChannel[i] = lamps[i].channel;
  }
  files::SetupBytes bytes = files::EncodeSetup(r);
  // A zeroed record 0 goes in front, because the lamp set-up is read from record 1.
  std::vector<uint8_t> file(files::kSetupRecordBytes, 0);
  file.insert(file.end(), bytes.begin(), bytes.end());
  test::WriteFile(files::kSetupFile, file);
}

// Black pixels in the 8 x 8 cell below a lamp: its letter.
int LetterPixels(int lamp) {
  // For lamp 1 the cell covers x 166 to 173 and y 457 to 464.
  int count = 0;
  for (int y = 457; y < 465; ++y)
    for (int x = LampX(lamp) - 4; x < LampX(lamp) + 4; ++x) count += platform::GetPixel(x, y) == 0;
  return count;
}

// Every pixel of the strip's band that differs from the background.
int DrawnPixels() {
  int count = 0;
  // This area lies wholly inside the grey band painted by SetUp, so unpainted screen is never
  // counted. It also takes in the place of a ninth lamp.
  for (int y = 430; y < 470; ++y)
    for (int x = 150; x < 460; ++x) count += platform::GetPixel(x, y) != kBackground;
  return count;
}

// Gives each test a headless screen, an empty directory and a lamp output without memory. The
// set-up and the last byte are kept between calls, so they are reset before and after each test;
// otherwise one test's set-up would serve the next.
class LampOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartHeadless("");
    lamps::ResetLampOutput();
    platform::InstallLampPort(nullptr);
    // A grey band, so that black outlines and letters show.
    for (int y = 420; y < 480; ++y)
      for (int x = 140; x < 480; ++x) platform::PutPixel(x, y, kBackground);
  }
  void TearDown() override { lamps::ResetLampOutput(); }
  // Constructed before SetUp runs, so no set-up file exists until a test writes one.
  test::TempDir dir_;
};

TEST_F(LampOutputTest, LampsShowTheirChannelsBits) {
  WriteSetup(3, {{'A', 12, 0}, {'B', 14, 1}, {'C', 10, 1}});
  EXPECT_EQ(lamps::GetLamps(), 0) << "before any SetLamps";

  // 2 is binary 10: channel 0 is off and channel 1 on, so lamp A stays dark while B and C light
  // together.
  lamps::SetLamps(2);
  EXPECT_EQ(lamps::GetLamps(), 2);
  EXPECT_EQ(platform::LastLampPortByte(), 2);
  EXPECT_EQ(platform::GetPixel(LampX(1), kStripY), 8) << "channel 0 is off: dark grey";
  EXPECT_EQ(platform::GetPixel(LampX(2), kStripY), 14);
  EXPECT_EQ(platform::GetPixel(LampX(3), kStripY), 10) << "lamps on one channel light together";
  EXPECT_EQ(platform::GetPixel(LampX(1) + 9, kStripY), 0) << "black outline";
  for (int lamp = 1; lamp <= 3; ++lamp) EXPECT_GT(LetterPixels(lamp), 0) << "letter of lamp " << lamp;
  EXPECT_EQ(platform::GetPixel(LampX(4), kStripY), kBackground) << "no fourth lamp";

  lamps::SetLamps(0);
  for (int lamp = 1; lamp <= 3; ++lamp) EXPECT_EQ(platform::GetPixel(LampX(lamp), kStripY), 8) << lamp;
  lamps::SetLamps(3);
  EXPECT_EQ(platform::GetPixel(LampX(1), kStripY), 12);
}

TEST_F(LampOutputTest, MoreThanEightLampsDrawEight) {
  std::vector<Lamp> eight;
  for (int i = 0; i < 8; ++i) eight.push_back({char('A' + i), uint8_t(2 + i), uint8_t(i)});
  // Claims nine lamps while the record describes eight; the ninth must not be drawn from whatever
  // follows the arrays.
  WriteSetup(9, eight);
  lamps::SetLamps(0xFF);
  // Lamp n was given colour 2 + (n - 1), which is 1 + n.
  for (int lamp = 1; lamp <= 8; ++lamp) EXPECT_EQ(platform::GetPixel(LampX(lamp), kStripY), 1 + lamp) << lamp;
  EXPECT_EQ(platform::GetPixel(LampX(9), kStripY), kBackground);
  EXPECT_EQ(LetterPixels(9), 0);
}

TEST_F(LampOutputTest, DamagedSetupNeverReachesOutsideTheStrip) {
  // 200 lamps, channels and colours of 255, letters 0.
  std::vector<uint8_t> file(27, 0);
  // Record 1 is laid out by hand after the 27 bytes of record 0: the count, three arrays of eight
  // and two closing bytes, 1 + 24 + 2 = 27 again.
  file.push_back(200);
  file.insert(file.end(), 8, 0);
  file.insert(file.end(), 8, 255);
  file.insert(file.end(), 8, 255);
  file.push_back(1);
  file.push_back(0);
  test::WriteFile(files::kSetupFile, file);

  lamps::SetLamps(0xFF);
  EXPECT_EQ(platform::LastLampPortByte(), 0xFF);
  // The lamp byte has only bits 0 to 7, so channel 255 matches none of them, even with every bit
  // set. The lamps are drawn unlit, and their colour of 255 is not used.
  for (int lamp = 1; lamp <= 8; ++lamp)
    EXPECT_EQ(platform::GetPixel(LampX(lamp), kStripY), 8) << "channel 255 never lights lamp " << lamp;
  EXPECT_EQ(platform::GetPixel(LampX(9), kStripY), kBackground);
}

// Lamp 1 is drawn first and sets fill colour 12. The 200 of lamp 2 is not taken up, so that 12 is
// still in force when lamp 2 is filled, although both lamps are lit.
TEST_F(LampOutputTest, ColourOutsideThePaletteKeepsThePreviousFill) {
  WriteSetup(2, {{'A', 12, 0}, {'B', 200, 1}});
  lamps::SetLamps(3);
  EXPECT_EQ(platform::GetPixel(LampX(1), kStripY), 12);
  EXPECT_EQ(platform::GetPixel(LampX(2), kStripY), 12);
}

TEST_F(LampOutputTest, NoSetupStillWritesThePortAndDrawsNothing) {
  lamps::SetLamps(0x5A);
  EXPECT_EQ(platform::LastLampPortByte(), 0x5A);
  EXPECT_EQ(lamps::GetLamps(), 0x5A);
  EXPECT_EQ(DrawnPixels(), 0);

  // The set-up is looked for once per run: a file that appears later waits
  // for the next start.
  WriteSetup(3, {{'A', 12, 0}, {'B', 14, 1}, {'C', 10, 1}});
  lamps::SetLamps(0xFF);
  EXPECT_EQ(DrawnPixels(), 0);

  // Acts as a new program start: the byte returns to 0 and the next SetLamps looks for the set-up
  // file again.
  lamps::ResetLampOutput();
  EXPECT_EQ(lamps::GetLamps(), 0);
  lamps::SetLamps(0xFF);
  EXPECT_EQ(platform::GetPixel(LampX(1), kStripY), 12);
}

TEST_F(LampOutputTest, SetupWithoutRecordOneIsARuntimeError) {
  // Only record 0, all zero. The file exists, so this is not the case of no set-up; reading record
  // 1 runs past the end and raises the disk read error.
  test::WriteFile(files::kSetupFile, std::vector<uint8_t>(27, 0));
  try {
    lamps::SetLamps(1);
    FAIL() << "no run-time error";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.code(), platform::kErrDiskRead);
  }
}

TEST_F(LampOutputTest, NarrowScreenModeWritesThePortOnly) {
  WriteSetup(3, {{'A', 12, 0}, {'B', 14, 1}, {'C', 10, 1}});
  platform::LeaveGraphics();
  // Checks the precondition: the strip is left out because the screen is too narrow, so the test
  // means nothing on a wide one.
  ASSERT_LT(platform::GetMaxX(), 600);
  lamps::SetLamps(7);
  EXPECT_EQ(platform::LastLampPortByte(), 7);
  EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(LampOutputTest, TheStripIsRedrawnOnlyOnceItShows) {
  WriteSetup(3, {{'A', 12, 0}, {'B', 14, 1}, {'C', 10, 1}});
  lamps::RedrawLampStrip();
  EXPECT_EQ(DrawnPixels(), 0) << "no strip before the first SetLamps";

  lamps::SetLamps(2);
  // Remembers how much the whole strip draws. After the band is wiped, the redraw must reach the
  // same number from the stored byte, without a new SetLamps.
  const int drawn = DrawnPixels();
  for (int y = 420; y < 480; ++y)
    for (int x = 140; x < 480; ++x) platform::PutPixel(x, y, kBackground);
  lamps::RedrawLampStrip();
  EXPECT_EQ(DrawnPixels(), drawn);
  EXPECT_EQ(platform::GetPixel(LampX(2), kStripY), 14);
  EXPECT_EQ(platform::LastLampPortByte(), 2);
}

TEST_F(LampOutputTest, DrawingSettingsAreRestored) {
  WriteSetup(3, {{'A', 12, 0}, {'B', 14, 1}, {'C', 10, 1}});
  // Drawing the strip needs its own colours, fill and text settings. The values set here differ
  // from the colours of these lamps, so a setting left behind would be noticed.
  platform::SetDrawColour(5);
  platform::SetFillStyle(platform::FillPattern::Empty, 3);
  platform::SetTextStyle(platform::kGothicFont, 2);
  platform::SetTextAlignment(platform::HAlign::Left, platform::VAlign::Top);

  lamps::SetLamps(2);
  EXPECT_EQ(platform::GetDrawColour(), 5);
  platform::FillSettings fill = platform::GetFillSettings();
  EXPECT_EQ(fill.pattern, platform::FillPattern::Empty);
  EXPECT_EQ(fill.colour, 3);
  platform::TextSettings text = platform::GetTextSettings();
  EXPECT_EQ(text.font, platform::kGothicFont);
  EXPECT_EQ(text.size, 2);
  EXPECT_EQ(text.horizontal, platform::HAlign::Left);
  EXPECT_EQ(text.vertical, platform::VAlign::Top);
}

}  // namespace
