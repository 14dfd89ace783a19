/*
 * Draws buttons on the headless screen and checks them by reading pixels back, along with the
 * button records and commands that reach a recording module. Each test starts the headless front
 * end before it draws anything, and the fixture takes it down afterwards.
 */
#include <array>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "support/headless_fixture.h"
#include "ui/button.h"

namespace {

class ButtonTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::RemoveFrontEnd(); }
  test::TempDir dir_;
};

// Colours along a vertical cut through the middle of the button's top
// edge and a horizontal cut through its right edge, from the outline in.
struct BevelCut {
  std::vector<int> top, right;
};

// Faces are flood-filled up to the outline colour 0, so buttons stand on a
// window's grey as they do in the program, not on the black screen.
void PaintBackground(int x1, int y1, int x2, int y2) {
  platform::SetDrawColour(7);
  for (int y = y1; y <= y2; ++y) platform::DrawLine(x1, y, x2, y);
}

// For the button (100, 100)-(200, 130) the middle is (150, 115), so top reads (150, 100) to (150,
// 103) and right reads (200, 115) back to (197, 115).
BevelCut CutAt(int x1, int y1, int x2, int y2) {
  const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  BevelCut cut;
  for (int d = 0; d < 4; ++d) {
    cut.top.push_back(platform::GetPixel(mx, y1 + d));
    cut.right.push_back(platform::GetPixel(x2 - d, my));
  }
  return cut;
}

TEST_F(ButtonTest, AddButtonDrawsBevelByInsetAndPressedAndRegisters) {
  // Each list holds the outline 0, then as many bevel pixels as the inset, then the face 3.
  // Pressing swaps light 15 and dark 8: with inset 2 the top goes from 0, 15, 15, 3 to 0, 8, 8, 3.
  struct Case {
    int inset, pressed;
    std::vector<int> top, right;
  };
  // The face is filled with colour 3 to tell it from the background.
  const Case cases[] = {
      {1, 0, {0, 15, 3, 3}, {0, 8, 3, 3}},
      {2, 0, {0, 15, 15, 3}, {0, 8, 8, 3}},
      {1, 1, {0, 8, 3, 3}, {0, 15, 3, 3}},
      {2, 1, {0, 8, 8, 3}, {0, 15, 15, 3}},
  };
  for (const Case& c : cases) {
    test::StartHeadless("");
    test::RecordingModule m;
    m.CurrentPage = 3;
    PaintBackground(90, 90, 210, 140);
    ui::AddButton(m, 100, 100, 200, 130, 15, 8, 3, 0, c.inset, c.pressed, 30, "", "Knopf");
    BevelCut cut = CutAt(100, 100, 200, 130);
    EXPECT_EQ(cut.top, c.top) << "inset " << c.inset << " pressed " << c.pressed;
    EXPECT_EQ(cut.right, c.right) << "inset " << c.inset << " pressed " << c.pressed;

    // Stops the test here on a wrong count, because the next line indexes the first button.
    ASSERT_EQ(m.Pages[3].Buttons.size(), 1u);
    const core::Button& b = *m.Pages[3].Buttons[0];
    EXPECT_EQ(m.NewButton, &b);
    EXPECT_EQ((std::array<int, 4>{b.X1, b.Y1, b.X2, b.Y2}), (std::array<int, 4>{100, 100, 200, 130}));
    EXPECT_EQ(b.BevelInset, c.inset);
    EXPECT_EQ(b.Pressed, c.pressed);
    EXPECT_EQ(b.Id, "Knopf");
    EXPECT_TRUE(platform::PointerVisible());
  }
}

TEST_F(ButtonTest, CaptionIsCentredInTextColour) {
  test::StartHeadless("");
  test::RecordingModule m;
  m.CurrentPage = 1;
  ui::AddButton(m, 100, 100, 200, 130, 15, 8, 7, 14, 1, 0, 30, "OK", "OK");
  // round((100 - 16) / 2 + 100) = 142, round((30 - 8) / 2 + 100) = 111.
  EXPECT_EQ(m.TextX, 142);
  EXPECT_EQ(m.TextY, 111);
  int yellow = 0;
  for (int x = 100; x <= 200; ++x)
    for (int y = 100; y <= 130; ++y) {
      if (platform::GetPixel(x, y) != 14) continue;
      ++yellow;
      EXPECT_TRUE(x >= 142 && x < 158 && y >= 111 && y < 119) << x << "," << y;
    }
  // Without this the loop would also pass when no caption was drawn at all.
  EXPECT_GT(yellow, 0);
}

TEST_F(ButtonTest, DialogButtonIsGreyWithFixedBevelAndBlackCaption) {
  test::StartHeadless("");
  PaintBackground(290, 290, 390, 330);
  ui::DrawDialogButton(300, 300, 380, 320, 0, 2, "Ja");
  BevelCut cut = CutAt(300, 300, 380, 320);
  EXPECT_EQ(cut.top, (std::vector<int>{0, 15, 15, 7}));
  EXPECT_EQ(cut.right, (std::vector<int>{0, 8, 8, 7}));
  int black_inside = 0;
  // The range leaves out the outline and the two bevel pixels on every side (300 to 302 and 378 to
  // 380 across), so black found here comes from the caption.
  for (int x = 303; x < 378; ++x)
    for (int y = 303; y < 318; ++y) black_inside += platform::GetPixel(x, y) == 0;
  EXPECT_GT(black_inside, 0);
  EXPECT_TRUE(platform::PointerVisible());
}

// The first click lands on the help button, the second on the button added below. The pixels
// checked lie one in from the right, bottom and top edges: the dark sides change from 0 to 8 with
// the press, while the light one reads 15 afterwards.
TEST_F(ButtonTest, HelpButtonShowsFixedBevelAfterOnePressAndEmptyIdIsDelivered) {
  // The help button of page 2 lies at (283, 82)-(300, 100), light 15, dark 0.
  test::StartHeadless("click 290 90\nclick 450 410\n");
  test::RecordingModule m;
  m.OpenPage(2, 100, 100, 300);
  ui::AddButton(m, 400, 400, 500, 420, 15, 8, 7, 0, 1, 0, 30, "Etikett", "");
  EXPECT_EQ(platform::GetPixel(299, 91), 0);
  EXPECT_EQ(platform::GetPixel(291, 99), 0);

  test::RunUntilScriptEnds(m);

  // The order follows the clicks, and the button with the empty Id still delivers its command, as
  // an empty string.
  EXPECT_EQ(m.commands, (std::vector<std::string>{"QOR_Help", ""}));
  EXPECT_EQ(platform::GetPixel(299, 91), 8);
  EXPECT_EQ(platform::GetPixel(291, 99), 8);
  EXPECT_EQ(platform::GetPixel(291, 83), 15);
  EXPECT_TRUE(platform::PointerVisible());
}

}  // namespace
