// The mouse driver: double clicks, repeat events while a button is held,
// pointer ranges and hiding.

#include <gtest/gtest.h>

#include <vector>

#include "platform/mouse.h"
#include "platform/timing.h"
#include "support/headless_fixture.h"

namespace {

using platform::MouseEvent;
using platform::MouseEventKind;

// Taking an event removes it, so each call returns only what has arrived since the last one.
std::vector<MouseEvent> Drain() {
  std::vector<MouseEvent> events;
  MouseEvent e;
  while (platform::TakeMouseEvent(e)) events.push_back(e);
  return events;
}

class MouseTest : public ::testing::Test {
 protected:
  MouseTest() { test::StartHeadless("at 3600000\n"); }  // an hour of virtual time
  // A press and release of button at (x, y), then delay_ms of waiting.
  static void Click(int button, int x, int y, uint32_t delay_ms) {
    platform::FeedButtonDown(button, x, y);
    platform::FeedButtonUp(button, x, y);
    platform::DelayMs(delay_ms);
  }
  // Releases are left out, and the first press must not itself count as double. The size is tested
  // again in the return because EXPECT_EQ does not stop a wrong count from reaching the indexing.
  static bool SecondPressIsDouble() {
    std::vector<MouseEvent> events = Drain();
    std::vector<MouseEvent> presses;
    for (const MouseEvent& e : events)
      if (e.kind == MouseEventKind::Press) presses.push_back(e);
    EXPECT_EQ(presses.size(), 2u);
    return presses.size() == 2 && !presses[0].double_click && presses[1].double_click;
  }
  test::TempDir dir;
};

TEST_F(MouseTest, DoubleClickRule) {
  // Eight ticks end between 439 and 440 ms, so one tick is about 55 ms. The second press may be up
  // to two pixels away on each axis.
  struct Case {
    const char* what;
    uint32_t gap_ms;
    int dx, dy, second_button;
    bool is_double;
  } cases[] = {
      {"same place, soon", 150, 0, 0, platform::kLeftButton, true},
      {"just inside 8 ticks", 439, 0, 0, platform::kLeftButton, true},
      {"just beyond 8 ticks", 440, 0, 0, platform::kLeftButton, false},
      {"two pixels off", 150, 2, -2, platform::kLeftButton, true},
      {"three pixels off", 150, 3, 0, platform::kLeftButton, false},
      {"another button", 150, 0, 0, platform::kRightButton, false},
  };
  for (const Case& c : cases) {
    Drain();
    Click(platform::kLeftButton, 100, 100, c.gap_ms);
    // The long wait after the second click keeps it from pairing with the first click of the next
    // case.
    Click(c.second_button, 100 + c.dx, 100 + c.dy, 1000);
    EXPECT_EQ(SecondPressIsDouble(), c.is_double) << c.what;
  }
}

TEST_F(MouseTest, AHeldButtonRepeatsAfterEightTicksThenEveryTick) {
  platform::FeedButtonDown(platform::kLeftButton, 10, 10);
  ASSERT_EQ(Drain().size(), 1u);  // the press
  platform::DelayMs(400);
  EXPECT_TRUE(Drain().empty());  // not yet 8 ticks
  // 450 ms is past the eighth tick at about 439 and before the ninth at about 494, so exactly one
  // repeat is due.
  platform::DelayMs(50);
  std::vector<MouseEvent> first = Drain();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].kind, MouseEventKind::Repeat);
  // Now at 506 ms: the ninth tick has passed, the tenth at about 549 has not.
  platform::DelayMs(56);
  EXPECT_EQ(Drain().size(), 1u);  // one tick later
  platform::FeedButtonUp(platform::kLeftButton, 10, 10);
  // A button still held would repeat about nine times in this span.
  platform::DelayMs(500);
  std::vector<MouseEvent> after = Drain();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].kind, MouseEventKind::Release);
}

TEST_F(MouseTest, RangesConfineThePointerAndHidingNests) {
  platform::SetPointerRangeX(100, 200);
  platform::SetPointerRangeY(50, 60);
  // Outside on both axes: x is raised to the lower bound and y cut to the upper one, which is
  // itself allowed.
  platform::FeedPointerMove(5, 400);
  int x = 0, y = 0, buttons = 0;
  platform::GetPointerState(x, y, buttons);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 60);
  // Widened again first, or the next move would still be confined to the small box.
  platform::SetPointerRangeX(0, 640);
  platform::SetPointerRangeY(0, 480);
  platform::FeedPointerMove(639, 479);
  platform::GetPointerState(x, y, buttons);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 479);

  EXPECT_TRUE(platform::PointerVisible());
  // Hides are counted: two need two shows, so the single show below leaves the pointer hidden.
  platform::HidePointer();
  platform::HidePointer();
  platform::ShowPointer();
  EXPECT_FALSE(platform::PointerVisible());
  platform::ShowPointer();
  EXPECT_TRUE(platform::PointerVisible());
}

TEST_F(MouseTest, ResetEventsEmptiesTheQueue) {
  Click(platform::kLeftButton, 1, 1, 0);
  // Press, release and move are now fed, and the reset must drop them all.
  platform::FeedPointerMove(5, 5);
  platform::ResetEvents();
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
