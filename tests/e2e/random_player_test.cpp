// The random player in the real program, opened from the main menu: the
// colour shares chosen in its fields, seen in the lamp log over many
// patterns, the fixed on- and off-times, and how it looks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/show_run.h"
#include "support/reference_png.h"

namespace {

using test::e2e::LampWrite;
using test::e2e::TypeInto;

// The boxes with the window where it opens; the colours in the order Blau,
// Rot, Grün, Gelb, Weis, Stra, with their lamp bits.
const char* kColourBox[6] = {"224 124", "359 124", "224 144", "359 144", "224 164", "359 164"};
constexpr int kColourBit[6] = {2, 4, 8, 16, 64, 32};
const std::string kAnZeitBox = "280 194", kAusZeitBox = "280 214";
const std::string kPlayFixed = "click 180 250\n";
const std::string kStop = "click 500 300\n";  // anywhere: the click is not handed on

std::string Percentages(const std::vector<int>& percent) {
  std::string script;
  for (size_t c = 0; c < percent.size(); ++c) script += TypeInto(kColourBox[c], std::to_string(percent[c]));
  return script;
}

class RandomPlayerRun : public test::e2e::ShowRun {};

TEST_F(RandomPlayerRun, TheCasesOfTheFieldsInTheLampLog) {
  struct Case {
    const char* what;
    std::vector<int> percent;
    std::string aus_zeit;
    int pattern;  // what every pattern is
    bool dark_phase;
  } cases[] = {
      {"all six at 0 %: the lamps stay dark", {0, 0, 0, 0, 0, 0}, "100", 0, true},
      {"Blau at 99 %, the others 0 %: every pattern is 2", {99, 0, 0, 0, 0, 0}, "100", 2, true},
      {"no dark phase: the patterns follow each other", {99, 0, 0, 0, 0, 0}, "0", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Playing from 6050 ms, a change every 100 ms; the click at 9100 ms
    // stops the play once the pattern it falls in is over.
    Run("wait 1500\n" + test::e2e::kPlay3 + Percentages(c.percent) + TypeInto(kAusZeitBox, c.aus_zeit) + "at 6000\n" +
        kPlayFixed + "at 9100\n" + kStop + "wait 500\nend\n");
    const std::vector<LampWrite> log = LampLog();
    ASSERT_EQ(log.size(), c.dark_phase ? 32u : 31u);
    for (size_t i = 0; i < log.size(); ++i) {
      SCOPED_TRACE("write " + std::to_string(i));
      const bool dark = c.dark_phase && i % 2 == 1;
      EXPECT_EQ(log[i].byte, dark ? 0 : c.pattern);
      EXPECT_NEAR(log[i].at_ms, 6050 + 100 * double(i), 0.05);
    }
  }
}

// Each colour is lit with the share its divisor gives: 40 % rounds 100 / 40
// to the even 2 and lights half the patterns, 30 % lights 34 %, 10 % 10 %,
// 1 % 1 %, 0 % none, and 70 % every one. The seed is fixed for the test.
TEST_F(RandomPlayerRun, OverManyPatternsEachColourIsLitWithItsShare) {
  const std::vector<int> percent{40, 30, 10, 1, 0, 70};
  const double share[6] = {0.50, 0.34, 0.10, 0.01, 0.0, 1.0};
  // One pattern a millisecond for 20 s, no dark phase.
  Run("wait 1500\n" + test::e2e::kPlay3 + Percentages(percent) + TypeInto(kAnZeitBox, "1") +
          TypeInto(kAusZeitBox, "0") + "at 6000\n" + kPlayFixed + "at 26050\n" + kStop + "wait 500\nend\n",
      {{"ORVALUX_TEST_RANDOM_SEED", "4711"}});
  const std::vector<LampWrite> log = LampLog();
  ASSERT_GT(log.size(), 19000u);
  const double n = double(log.size());
  for (int c = 0; c < 6; ++c) {
    SCOPED_TRACE("colour " + std::to_string(c + 1));
    int lit = 0;
    for (const LampWrite& w : log) lit += (w.byte & kColourBit[c]) != 0;
    const double tolerance = 4 * std::sqrt(share[c] * (1 - share[c]) / n) + 0.001;
    EXPECT_NEAR(lit / n, share[c], tolerance);
  }
  for (const LampWrite& w : log) ASSERT_EQ(w.byte & (1 | 128), 0) << "bits 1 and 128 are never set";
}

TEST_F(RandomPlayerRun, LooksAsDrawn) {
  Run("wait 1500\n" + test::e2e::kPlay3 + TypeInto(kColourBox[2], "5") + "wait 300\nshot random.png\nend\n");
  test::ExpectShotMatchesReference(Path("random.png"), "random_player");
}

}  // namespace
