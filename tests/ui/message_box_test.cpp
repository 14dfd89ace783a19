// Message boxes: which answer a click or a key gives, what is ignored, the
// beeps, and the screen put back afterwards.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/module.h"
#include "platform/keyboard.h"
#include "platform/logs.h"
#include "platform/timing.h"
#include "support/headless_fixture.h"
#include "ui/message_box.h"
#include "ui/message_box_fixture.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  test::TempDir dir;

  // Runs one box under the script on the pattern and checks that the
  // screen under it is whole again afterwards.
  int Answer(const std::string& script, bool question) {
    test::WriteSmallIconFile();
    test::StartHeadless(script);
    test::PaintPattern();
    core::Module m;
    if (question)
      ui::QuestionBox(m, "Ja", "Nein", 11, "Programm beenden ?", ui::TitleLine());
    else
      ui::MessageBox(m, "OK", 11, "Hinweis", ui::TitleLine());
    EXPECT_EQ(test::PatternMismatches(0, 0, 639, 479), 0) << script;
    EXPECT_FALSE(m.BoxBackground.allocated());
    EXPECT_FALSE(platform::KeyPressed());
    return m.DialogResult;
  }
};

// The beep takes the first 600 ms; the scripts act after it.
TEST_F(MessageBoxTest, ClicksOnButtonsAndKeysGiveTheirAnswers) {
  struct Case {
    const char* script;
    bool question;
    int expected;
  } cases[] = {
      {"at 800\nclick 240 250\n", true, 1},  // first button
      {"at 800\nclick 400 250\n", true, 2},  // second button
      {"at 800\nkey 'j'\n", true, 2},        // a key means the second
      {"at 800\nclick 320 250\n", false, 1},
      {"at 800\nkey enter\n", false, 1},
      // Press and release come in together: the release must not be lost
      // with the emptied queue, or the box would wait for ever.
      {"at 800\ndown 240 250\nup 240 250\n", true, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.script, c.question), c.expected) << c.script;
}

TEST_F(MessageBoxTest, ClicksBesideTheButtonsAndRightClicksAreIgnored) {
  const std::string script =
      "at 700\nclick 170 200\n"   // inside the box, no button
      "wait 100\nclick 50 50\n"   // outside the box
      "wait 100\nrclick 240 250\n"  // right click on the first button
      "wait 100\ndown middle 240 250\nwait 50\nup middle 240 250\n"
      "wait 100\nclick 400 250\n";
  EXPECT_EQ(Answer(script, true), 2);
  EXPECT_GE(platform::ElapsedMs(), 1150.0);
}

TEST_F(MessageBoxTest, AKeyShowsTheSecondButtonPressedFor200Ms) {
  test::WriteSmallIconFile();
  test::StartHeadless("at 800\nshot before.png\nkey 'x'\nwait 100\nshot held.png\n");
  core::Module m;
  ui::QuestionBox(m, "Ja", "Nein", 11, "Programm beenden ?", ui::TitleLine());
  EXPECT_EQ(m.DialogResult, 2);
  EXPECT_GE(platform::ElapsedMs(), 1000.0);
  const auto before = test::ReadShot("before.png");
  const auto held = test::ReadShot("held.png");
  EXPECT_EQ(test::ShotColour(before, 400, 241), 15);  // raised
  EXPECT_EQ(test::ShotColour(held, 400, 241), 8);     // pressed
  EXPECT_EQ(test::ShotColour(held, 240, 241), 15);    // the first stays raised
  EXPECT_TRUE(test::ShotShowsBoxLines(held, "Programm beenden ?", ui::TitleLine()));
}

TEST_F(MessageBoxTest, BeepsBeforeWaitingAndClicksOnTheRelease) {
  test::WriteSmallIconFile();
  test::StartHeadless("at 800\nclick 320 250\n");
  platform::OpenToneLog((dir.path() / "tones.log").string());
  core::Module m;
  ui::MessageBox(m, "OK", 11, "Hinweis", ui::TitleLine());
  platform::CloseLogs();

  std::vector<std::pair<double, int>> tones;
  std::ifstream log(dir.path() / "tones.log");
  double at_ms = 0;
  int hz = 0;
  while (log >> at_ms >> hz) tones.emplace_back(at_ms, hz);
  ASSERT_EQ(tones.size(), 8u);
  const std::pair<double, int> expected[] = {{0, 1000}, {100, 0}, {150, 1010}, {250, 0},
                                             {300, 1010}, {600, 0}, {850, 500}, {860, 0}};
  for (size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].second, expected[i].second) << i;
    EXPECT_NEAR(tones[i].first - tones[0].first, expected[i].first, 1.0) << i;
  }
}

}  // namespace
