// The random player run in-process: the divisors its fields give, one
// seeding per play, the drawn times of "PLAY M. TIME", and the clicks that
// stop a play.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lamps/lamp_output.h"
#include "platform/logs.h"
#include "screens/light/random_player.h"
#include "screens/screen_fixture.h"
#include "support/headless_fixture.h"

namespace {

using screens::RandomPlayer;
using test::light::LampWrite;

// With the window where it opens: the colour boxes in the order Blau, Rot,
// Grün, Gelb, Weis, Stra, the time boxes, the two buttons and the close
// button (100, 82)-(117, 100).
const char* kColourBox[6] = {"224 124", "359 124", "224 144", "359 144", "224 164", "359 164"};
const char* kAnZeitBox = "280 194";
const char* kAusZeitBox = "280 214";
const std::string kPlayFixed = "click 180 250\n";
const std::string kPlayDrawn = "click 315 250\n";
const std::string kClose = "click 108 91\n";
std::string TypeInto(const char* box, const std::string& value) {
  return std::string("click ") + box + "\nwait 100\ntype \"" + value + "\"\nkey enter\nwait 100\n";
}

class RandomPlayerTest : public test::light::ScreenTest {
 protected:
  void TearDown() override {
    unsetenv("ORVALUX_TEST_RANDOM_SEED");
    ScreenTest::TearDown();
  }
  std::unique_ptr<RandomPlayer> Run(const std::string& script) {
    test::StartHeadless("wait 100\n" + script);
    auto player = std::make_unique<RandomPlayer>();
    player->Init();
    test::RunUntilScriptEnds(*player);
    return player;
  }
  void RestartLampLog() {
    platform::CloseLogs();
    std::filesystem::remove("lamps.log");
    platform::OpenLampLog("lamps.log");
  }
};

TEST_F(RandomPlayerTest, APercentageGivesTheDivisorHundredByItRoundedToEven) {
  struct Case {
    const char* typed;
    int divisor;
  } cases[] = {{"40", 2}, {"30", 3}, {"8", 12}, {"67", 1}, {"99", 1}, {"1", 100}, {"0", 0},
               // Rounded up, where cutting off the fraction would give one less.
               {"60", 2}, {"35", 3}, {"15", 7}, {"6", 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string script;
    for (const char* box : kColourBox) script += TypeInto(box, c.typed);
    auto player = Run(script + "end\n");
    for (int colour = 0; colour < RandomPlayer::kColours; ++colour)
      EXPECT_EQ(player->ColourDivisor[size_t(colour)], c.divisor) << "colour " << colour + 1;
    platform::RemoveFrontEnd();
  }
}

TEST_F(RandomPlayerTest, EachPlaySeedsTheGeneratorOnce) {
  // Two plays of ten patterns at different times of day: with a fixed seed
  // both light the same sequence, seeded from the clock they differ.
  const std::string plays = TypeInto(kAusZeitBox, "0") + "at 1000\n" + kPlayFixed + "at 1960\nclick 500 300\n" +
                            "at 3000\n" + kPlayFixed + "at 3960\nclick 500 300\nwait 300\nend\n";
  auto sequences = [&] {
    RestartLampLog();
    Run(plays);
    platform::RemoveFrontEnd();
    const std::vector<LampWrite> log = LampLog();
    EXPECT_EQ(log.size(), 20u);
    std::vector<int> first, second;
    for (size_t i = 0; i < log.size(); ++i) (i < log.size() / 2 ? first : second).push_back(log[i].byte);
    return std::make_pair(first, second);
  };
  const auto from_clock = sequences();
  EXPECT_NE(from_clock.first, from_clock.second);
  setenv("ORVALUX_TEST_RANDOM_SEED", "99", 1);
  const auto fixed = sequences();
  EXPECT_EQ(fixed.first, fixed.second);
}

TEST_F(RandomPlayerTest, DrawnTimesStayBelowTheirBoundsAndABoundOfZeroGivesNoTime) {
  struct Case {
    const char* an_zeit;
    const char* aus_zeit;
    double on_bound_ms, off_bound_ms;
  } cases[] = {{"100", "50", 100, 50}, {"0", "100", 1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("on ") + c.an_zeit + ", off " + c.aus_zeit);
    RestartLampLog();
    Run(TypeInto(kAnZeitBox, c.an_zeit) + TypeInto(kAusZeitBox, c.aus_zeit) + "at 1000\n" + kPlayDrawn +
        "at 9000\nend\n");
    const std::vector<LampWrite> log = LampLog();
    ASSERT_GT(log.size(), 100u);
    std::set<int> on_ms, off_ms;
    for (size_t i = 0; i + 2 < log.size(); i += 2) {
      EXPECT_EQ(log[i + 1].byte, 0);
      on_ms.insert(int(log[i + 1].at_ms - log[i].at_ms + 0.5));
      off_ms.insert(int(log[i + 2].at_ms - log[i + 1].at_ms + 0.5));
    }
    EXPECT_LT(*on_ms.rbegin(), c.on_bound_ms);
    EXPECT_LT(*off_ms.rbegin(), c.off_bound_ms);
    EXPECT_GT(off_ms.size(), 10u) << "drawn anew for every pattern";
    platform::RemoveFrontEnd();
  }
}

TEST_F(RandomPlayerTest, TheStoppingClickIsNotHandedOnAndAMoveBeforeItDoesNotSwallowIt) {
  // Patterns of 100 + 100 ms from 1050 ms. A click on the close button
  // stops the play but does not close; the pointer then moves and clicks
  // within one pattern of the second play, which stops it too. Only the
  // last click closes.
  auto player = Run("at 1000\n" + kPlayFixed + "at 1520\n" + kClose + "at 2000\n" + kPlayFixed +
                    "at 2520\nmove 300 300\nwait 10\nclick 500 300\nat 3000\n" + kClose + "wait 500\n");
  EXPECT_EQ(player->QuitLoop, 1);
  const std::vector<LampWrite> log = LampLog();
  ASSERT_EQ(log.size(), 12u);  // three patterns in each play
  EXPECT_NEAR(log[5].at_ms, 1550, 0.05) << "the first play ended after its third pattern";
  EXPECT_NEAR(log[11].at_ms, 2550, 0.05) << "the second play ended after its third pattern";
}

}  // namespace
