/*
 * Runs short scripts through the headless front end and checks that the clock, keyboard and mouse
 * calls see the scripted actions at the right moments. Start parses a script and installs a front
 * end for it. Virtual time then moves only when the program waits, idles or advances it, and
 * actions that have come due are handed over on the way. The end of a script surfaces as an
 * ExitProgram exception from the call that reaches it. The last test runs against the wall clock
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/run_error.h"
#include "platform/timing.h"

namespace {

using platform::CurrentFrontEnd;
using platform::MouseEvent;
using platform::MouseEventKind;

class HeadlessFrontEnd : public ::testing::Test {
 protected:
  // May be called again within a test: the new front end takes the place of the old one and its
  // time begins at 0.
  void Start(const std::string& text, bool realtime = false) {
    platform::headless::Script script;
    std::string error;
    ASSERT_TRUE(platform::headless::ParseScript(text, "/tmp", script, error)) << error;
    platform::InstallFrontEnd(platform::headless::MakeHeadlessFrontEnd(std::move(script), {.realtime = realtime}));
  }
  void TearDown() override { platform::RemoveFrontEnd(); }

  // Empties the queue, so a later call returns only what has arrived since.
  static std::vector<MouseEvent> TakeAll() {
    std::vector<MouseEvent> events;
    MouseEvent e;
    while (platform::TakeMouseEvent(e)) events.push_back(e);
    return events;
  }
};

TEST_F(HeadlessFrontEnd, VirtualTimeStartsAtTenOClock) {
  Start("end\n");
  EXPECT_EQ(CurrentFrontEnd().NowUs(), 0u);
  EXPECT_FALSE(CurrentFrontEnd().Realtime());
  // The clock counts hundredths of a second: 10 * 3600 * 100 = 3600000.
  EXPECT_EQ(platform::Clock(), 3600000);
}

TEST_F(HeadlessFrontEnd, SleepRunsActionsAtTheirOwnTimes) {
  Start("at 100\nclick 10 20\nat 400\nkey 'a'\n");
  platform::DelayMs(120);  // the press at 100 ms is due, its release at 150 ms not yet
  EXPECT_EQ(CurrentFrontEnd().NowUs(), 120000u);
  std::vector<MouseEvent> events = TakeAll();
  ASSERT_FALSE(events.empty());
  // Only the last event is looked at, which leaves room for others ahead of the press.
  EXPECT_EQ(events.back().kind, MouseEventKind::Press);
  EXPECT_EQ(events.back().buttons, platform::kLeftButton);
  EXPECT_EQ(events.back().x, 10);
  EXPECT_EQ(events.back().y, 20);

  platform::DelayMs(280);  // up to 400 ms: the release and the key
  events = TakeAll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, MouseEventKind::Release);
  ASSERT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 'a');
  // 400 ms have passed since the start, which is 40 hundredths.
  EXPECT_EQ(platform::Clock(), 3600000 + 40);
}

TEST_F(HeadlessFrontEnd, WaitForInputJumpsToTheNextActionOrTheWake) {
  Start("at 5000\nkey up\nat 9000\nend\n");
  // The wake at 2 s comes before the key at 5 s, so the wait ends there with nothing delivered.
  CurrentFrontEnd().WaitForInput(2000000);
  EXPECT_EQ(CurrentFrontEnd().NowUs(), 2000000u);
  EXPECT_FALSE(platform::KeyPressed());
  // Without a wake time, only the next scripted action can end the wait.
  CurrentFrontEnd().WaitForInput(platform::kForever);
  EXPECT_EQ(CurrentFrontEnd().NowUs(), 5000000u);
  ASSERT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 0);  // extended keys come as 0, then the scan code
  EXPECT_EQ(platform::ReadKey(), platform::scan::kUp);
}

TEST_F(HeadlessFrontEnd, AdvanceOnlyMovesTimeAndPumpHandsOver) {
  Start("at 10\nkey 65\n");
  CurrentFrontEnd().AdvanceUs(20000);
  EXPECT_EQ(CurrentFrontEnd().NowUs(), 20000u);
  EXPECT_TRUE(platform::KeyPressed());  // handed over by the Pump inside
}

TEST_F(HeadlessFrontEnd, EndStopsTheProgramAtItsTime) {
  Start("at 300\nend\nkey 'x'\n");
  try {
    platform::DelayMs(1000);
    FAIL() << "end did not stop the program";
  } catch (const platform::ExitProgram& e) {
    EXPECT_EQ(e.code(), 0);
  }
  // The delay asked for 1000 ms, but time must stand where the end was reached.
  EXPECT_EQ(CurrentFrontEnd().NowUs(), 300000u);
}

TEST_F(HeadlessFrontEnd, ScriptRunsOutOneSecondAfterItsLastLine) {
  Start("wait 500\n");
  // The last line falls at 500 ms, so the run ends at 1500 ms: 1499 is still inside it, and one
  // more millisecond throws.
  platform::DelayMs(1499);
  EXPECT_THROW(platform::DelayMs(1), platform::ExitProgram);
  EXPECT_EQ(CurrentFrontEnd().NowUs(), 1500000u);

  // An idle loop gets there as well, and does not get past it.
  Start("wait 500\n");
  // The loop has no exit of its own, so idling must move virtual time on until the exception
  // comes.
  EXPECT_THROW(
      {
        for (;;) platform::IdleYield();
      },
      platform::ExitProgram);
  EXPECT_EQ(CurrentFrontEnd().NowUs(), 1500000u);
}

TEST_F(HeadlessFrontEnd, HeldButtonRepeatsWhileIdle) {
  Start("down 5 5\nat 2000\nup 5 5\n");
  int repeats = 0;
  // The limit on rounds ends the test even if idling fails to move time, and 1.9 s stays short of
  // the release at 2 s.
  for (int i = 0; i < 1000 && CurrentFrontEnd().NowUs() < 1900000; ++i) {
    platform::IdleYield();
    MouseEvent e;
    while (platform::TakeMouseEvent(e)) repeats += e.kind == MouseEventKind::Repeat;
  }
  // 8 ticks of silence after the press, then one repeat per tick.
  EXPECT_GE(repeats, 20);
  EXPECT_LE(repeats, 32);
}

TEST_F(HeadlessFrontEnd, RealtimeWaitsForTheWallClock) {
  Start("at 60\nkey 'r'\nat 120\nend\n", /*realtime=*/true);
  EXPECT_TRUE(CurrentFrontEnd().Realtime());
  platform::DelayMs(80);
  // Real sleeping may take longer than asked, so wall clock times are checked as lower bounds.
  EXPECT_GE(CurrentFrontEnd().NowUs(), 80000u);
  ASSERT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 'r');
  EXPECT_THROW(platform::DelayMs(1000), platform::ExitProgram);
  EXPECT_GE(CurrentFrontEnd().NowUs(), 120000u);
  // Staying below one second shows that the end at 120 ms cut the long delay short.
  EXPECT_LT(CurrentFrontEnd().NowUs(), 1000000u);
}

}  // namespace
