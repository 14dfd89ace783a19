/*
 * Tests input fields by running scripted clicks and keys through a headless front end. Number and
 * text entry are called directly for the editing rules, and once through the event loop, where a
 * recording module keeps the fired commands and results. Layout is checked from the stored widget
 * and from screen pixels. The remaining tests cover turning numbers into text and rounding typed
 * values into 16-bit fields.
 */
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "support/headless_fixture.h"
#include "ui/field.h"

namespace {

// The release after a click that no widget waits for is an event of its
// own and answered with "NoEvent"; the tests look at the widget commands.
std::vector<std::string> Fired(const std::vector<std::string>& commands) {
  std::vector<std::string> fired;
  for (const auto& c : commands)
    if (c != "NoEvent") fired.push_back(c);
  return fired;
}

// TearDown runs before dir_ is destroyed, so the front end is gone before the temporary directory.
class FieldTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::RemoveFrontEnd(); }
  test::TempDir dir_;
};

TEST_F(FieldTest, NumberFieldBoxIsLaidOutFromTheLabel) {
  test::StartHeadless("");
  test::RecordingModule m;
  // Widgets are added to the page that CurrentPage names, so it has to be set before the Add call.
  m.CurrentPage = 1;
  ui::AddNumberField(m, 385, 150, 0, 15, 0, 15, "AnZeit : ", "IO_AnZeit", 7, 2, 30);

  // The nine label characters take 72 pixels and a gap of 8 follows: 385 + 72 + 8 = 465. The box
  // leaves 4 pixels around the two-character value, so x runs from 465 - 4 = 461 to 465 + 16 + 4 =
  // 485, and y from 146 to 162.
  EXPECT_EQ(ui::FieldTextX(385, "AnZeit : "), 465);
  ASSERT_EQ(m.Pages[1].NumberFields.size(), 1u);
  const core::NumberField& f = *m.Pages[1].NumberFields[0];
  EXPECT_EQ(m.NewNumberField, &f);
  EXPECT_EQ((std::array<int, 4>{f.BoxX1, f.BoxY1, f.BoxX2, f.BoxY2}), (std::array<int, 4>{461, 146, 485, 162}));
  EXPECT_EQ(f.Width, 2);
  EXPECT_EQ(f.Id, "IO_AnZeit");
  // The frame's outline, the box face and the value's glyph in text colour.
  EXPECT_EQ(platform::GetPixel(461, 146), 0);
  EXPECT_EQ(platform::GetPixel(484, 150), 15);
  // One pixel in text colour anywhere in the first 8 by 8 character cell is enough; the glyph's
  // shape is not checked.
  bool value_drawn = false;
  for (int x = 465; x < 473; ++x)
    for (int y = 150; y < 158; ++y) value_drawn = value_drawn || platform::GetPixel(x, y) == 0;
  EXPECT_TRUE(value_drawn);
}

struct NumberCase {
  const char* name;
  int width;
  const char* keys;
  double expected;
};

// The test log names the case instead of dumping its bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.name << " (width " << c.width << ", expects " << c.expected << ")";
}

// FieldTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class EnterNumberTest : public FieldTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(EnterNumberTest, ReturnsWhatWasTyped) {
  const NumberCase& c = GetParam();
  // The wait lets the entry begin before the first key comes. EnterText is shown below to discard
  // keys that were already waiting.
  test::StartHeadless(std::string("wait 10\n") + c.keys);
  EXPECT_DOUBLE_EQ(ui::EnterNumber(385, 150, 0, 15, 0, 15, c.width, "AnZeit : "), c.expected);
}

// Backspace has to forget a deleted dot as well: "2." loses its dot, then "5.5" brings a new one
// and gives 25.5. If the old dot still counted, the new one would be ignored and the result would
// be 255. GoogleTest builds the test names from the name field, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, EnterNumberTest,
    ::testing::Values(NumberCase{"ThirdDigitIgnoredInWidthTwo", 2, "type \"123\"\nkey enter\n", 12},
                      NumberCase{"SecondDotIgnored", 4, "type \"2.5.\"\nkey enter\n", 2.5},
                      NumberCase{"EnterOnEmptyGivesZero", 3, "key enter\n", 0},
                      NumberCase{"BackspaceRemovesLastDigit", 3, "type \"12\"\nkey backspace\ntype \"5\"\nkey enter\n",
                                 15},
                      NumberCase{"BackspaceOverDotAllowsNewDot", 4,
                                 "type \"2.\"\nkey backspace\ntype \"5.5\"\nkey enter\n", 25.5},
                      NumberCase{"DotAcceptedInFullField", 2, "type \"12.\"\nkey enter\n", 12},
                      NumberCase{"LettersAndSignsIgnored", 3, "type \"a-7x\"\nkey enter\n", 7},
                      NumberCase{"ExtendedKeysTypeNothing", 3, "key up\nkey f1\ntype \"4\"\nkey enter\n", 4},
                      NumberCase{"LeadingDot", 3, "type \".5\"\nkey enter\n", 0.5},
                      NumberCase{"OnlyADot", 3, "type \".\"\nkey enter\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldTest, HugeTypedNumberRoundsIntoTheField) {
  test::StartHeadless("wait 10\ntype \"9999999999999999999999999999999999999999\"\nkey enter\n");
  const double typed = ui::EnterNumber(10, 10, 0, 15, 0, 15, 40, "X: ");
  // It takes 40 digits to get above 1e39, so this also shows that the full width was used. The
  // conversions below must clamp such a value, not wrap it.
  EXPECT_GT(typed, 1e39);
  EXPECT_EQ(ui::RoundToInt16(typed), 32767);
  EXPECT_EQ(ui::RoundToUint16(typed), 65535);
}

TEST_F(FieldTest, EnterTextKeepsTheWidthAndSkipsCodesAbove124) {
  test::StartHeadless("wait 10\ntype \"ab}~cdefghijkl\"\nkey enter\n");
  // The codes of "}" and "~" are 125 and 126. They are dropped without using up width, so ten
  // letters still fit and "k" and "l" are ignored.
  EXPECT_EQ(ui::EnterText(100, 100, 0, 15, 0, 15, 10, "Name : "), "abcdefghij");
}

TEST_F(FieldTest, EnterTextEndsAtOnceOnEnterAndFlushesOldKeys) {
  // The key at 0 ms waits before the entry starts and must be discarded.
  test::StartHeadless("key 'x'\nwait 10\ntype \"Ab 1\"\nkey backspace\nkey enter\n");
  // Backspace removes only the "1"; the space before it stays, as the result is not trimmed.
  EXPECT_EQ(ui::EnterText(100, 100, 0, 15, 0, 15, 10, "Name : "), "Ab ");
  test::StartHeadless("wait 10\nkey enter\n");
  EXPECT_EQ(ui::EnterText(100, 100, 0, 15, 0, 15, 10, "Name : "), "");
}

TEST_F(FieldTest, EventLoopDeliversTypedValues) {
  // Both clicks must land inside the boxes: x = 470 lies within 461 to 485 for the number and 461
  // to 533 for the text.
  test::StartHeadless(
      "click 470 150\ntype \"42\"\nkey enter\n"
      "click 470 200\ntype \"Licht\"\nkey enter\n");
  test::RecordingModule m;
  m.CurrentPage = 1;
  ui::AddNumberField(m, 385, 150, 0, 15, 0, 15, "AnZeit : ", "IO_AnZeit", 7, 2, 30);
  ui::AddTextField(m, 385, 200, 0, 15, 0, 15, "Titel  : ", "Titel", "alt", 8, 30);

  test::RunUntilScriptEnds(m);

  EXPECT_EQ(Fired(m.commands), (std::vector<std::string>{"IO_AnZeit", "Titel"}));
  EXPECT_DOUBLE_EQ(m.NumberResult, 42);
  EXPECT_EQ(m.TextResult, "Licht");
  // FiredRect holds the box of the widget that fired last, the text field. Its eight characters
  // end it at 465 + 64 + 4 = 533.
  const core::Rect& r = m.FiredRect;
  EXPECT_EQ((std::array<int, 4>{r.x1, r.y1, r.x2, r.y2}), (std::array<int, 4>{461, 196, 533, 212}));
}

TEST_F(FieldTest, HotAreaIsRegisteredAndNotDrawn) {
  test::StartHeadless("");
  test::RecordingModule m;
  m.CurrentPage = 2;
  ui::AddHotArea(m, 10, 20, 110, 30, 10, "DateiWahl_1");
  ASSERT_EQ(m.Pages[2].HotAreas.size(), 1u);
  const core::HotArea& h = *m.Pages[2].HotAreas[0];
  EXPECT_EQ(m.NewHotArea, &h);
  EXPECT_EQ((std::array<int, 4>{h.X1, h.Y1, h.X2, h.Y2}), (std::array<int, 4>{10, 20, 110, 30}));
  EXPECT_EQ(h.Trigger, 10);
  EXPECT_EQ(h.Id, "DateiWahl_1");
  for (int x = 10; x <= 110; ++x) EXPECT_EQ(platform::GetPixel(x, 20), 0);
}

TEST(NumberTextTest, WholeNumbersPlainOthersShort) {
  EXPECT_EQ(ui::NumberText(12), "12");
  EXPECT_EQ(ui::NumberText(0), "0");
  // Negative zero compares equal to zero but would print with a sign if formatted directly.
  EXPECT_EQ(ui::NumberText(-0.0), "0");
  EXPECT_EQ(ui::NumberText(-250), "-250");
  EXPECT_EQ(ui::NumberText(100000), "100000");
  EXPECT_EQ(ui::NumberText(2.5), "2.5");
  EXPECT_EQ(ui::NumberText(0.125), "0.125");
}

TEST(RoundToFieldTest, NearestHalvesToEvenClampedNaNZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double in;
    int16_t i16;
    uint16_t u16;
  };
  // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The two types clamp separately:
  // 32767.6 rounds to 32768, which fits uint16_t but is cut to 32767 for int16_t, and any negative
  // value ends at 0 in the unsigned field.
  const Case cases[] = {
      {2.5, 2, 2},           {3.5, 4, 4},          {0.5, 0, 0},           {-2.5, -2, 0},
      {32767.4, 32767, 32767}, {32767.6, 32767, 32768}, {-40000, -32768, 0}, {70000, 32767, 65535},
      {1e300, 32767, 65535}, {-1e300, -32768, 0},  {inf, 32767, 65535},  {-inf, -32768, 0},
      {nan, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::RoundToInt16(c.in), c.i16) << c.in;
    EXPECT_EQ(ui::RoundToUint16(c.in), c.u16) << c.in;
  }
}

}  // namespace
