// The takt player in the real program, opened from the main menu: its beat
// and on part at the start values, an on part cut to the beat, a tapped
// beat, the measured play time, and the lamps it finds put back after a
// play, all read from the lamp log and the shots.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "e2e/show_run.h"
#include "files/light_module.h"
#include "support/reference_png.h"

namespace {

using test::e2e::LampWrite;

// With the window where it opens: the close button (100, 162)-(117, 180),
// the forward icon at (191, 265), the boxes of "Zeit: " (172, 220)-(212,
// 236) and "An Zeit: " (326, 220)-(366, 236), and an empty place between
// the icons. The "Takt" menu's first row is tapping.
const std::string kClose = "click 108 171\n";
const std::string kForward = "click 215 278\n";
const std::string kAnZeitBox = "345 228";
const std::string kNowhere = "click 260 280\n";
const std::string kTapMenu = "click 210 190\nwait 300\nclick 210 220\nwait 300\nclick 210 220\nwait 300\n";

constexpr std::array<uint8_t, 12> kPatterns{1, 2, 4, 8, 16, 32, 64, 128, 3, 5, 9, 17};

class TaktPlayerRun : public test::e2e::ShowRun {
 protected:
  TaktPlayerRun() {
    files::LightModule m = files::NewLightModule();
    m.Name = "Takt";
    m.Pattern = kPatterns;
    StoreModule(m);
  }
};

// Beats from step 1 on: the pattern when the beat is due, 0 after its on
// part. The play starts on a hundredth, so every beat falls due on one.
void ExpectBeats(const std::vector<LampWrite>& log, size_t from, size_t beats, double first_ms, double lit_ms,
                 double beat_ms) {
  ASSERT_GE(log.size(), from + 2 * beats);
  for (size_t k = 0; k < beats; ++k) {
    SCOPED_TRACE("beat " + std::to_string(k + 1));
    const LampWrite& on = log[from + 2 * k];
    const LampWrite& off = log[from + 2 * k + 1];
    EXPECT_EQ(on.byte, kPatterns[k % 12]);
    EXPECT_NEAR(on.at_ms, first_ms + double(k) * beat_ms, 0.05);
    EXPECT_EQ(off.byte, 0);
    EXPECT_NEAR(off.at_ms, first_ms + double(k) * beat_ms + lit_ms, 0.05);
  }
}

TEST_F(TaktPlayerRun, AtTheStartValuesEachBeatLasts450MsLit100AndTheLampsFoundArePutBack) {
  // The switcher leaves switches 2 and 7 on (lamps 4 + 1), the takt player
  // plays from 5050 ms and its close button stops it at 10570 ms, in the
  // pause of beat 13.
  Run("wait 1500\n" + test::e2e::kSwitcher + "click 165 222\nwait 300\nclick 365 222\nwait 300\nclick 108 191\n" +
      "wait 500\n" + test::e2e::kPlay2 + "at 5000\n" + kForward + "at 10570\n" + kClose + "wait 1000\nend\n");
  const std::vector<LampWrite> log = LampLog();
  ASSERT_EQ(log.size(), 3u + 2u * 13u + 2u);
  EXPECT_EQ(log[2].byte, 5) << "what the switcher left";
  ExpectBeats(log, 3, 13, 5050, 100, 450);
  EXPECT_EQ(log[29].byte, 0);
  EXPECT_NEAR(log[29].at_ms, 10570, 0.05) << "stopped at the click";
  EXPECT_EQ(log[30].byte, 5) << "the lamps found when the player opened";
  EXPECT_NEAR(log[30].at_ms, 10570, 0.05);
}

TEST_F(TaktPlayerRun, AnOnPartOf50InABeatOf45Plays44) {
  Run("wait 1500\n" + test::e2e::kPlay2 + test::e2e::TypeInto(kAnZeitBox, "50") + "at 3000\n" + kForward +
      "at 4500\n" + kClose + "wait 500\nend\n");
  ExpectBeats(LampLog(), 0, 3, 3050, 440, 450);
}

TEST_F(TaktPlayerRun, TwelveKeysHalfASecondApartTapABeatOf50) {
  std::string taps;
  for (int k = 0; k < 12; ++k) taps += "at " + std::to_string(3500 + 500 * k) + "\nkey space\n";
  Run("wait 1500\n" + test::e2e::kPlay2 + kTapMenu + taps + "at 9500\n" + kForward + "at 11500\n" + kClose +
      "wait 500\nend\n");
  ExpectBeats(LampLog(), 0, 4, 9550, 100, 500);
}

TEST_F(TaktPlayerRun, WhilePlayingAndAfterAStopThatMeasuredItsPlayTime) {
  // Playing from 3050 ms; step 3 is lit from 3950 ms to 4050 ms. The click
  // at 10280 ms, 7.23 s after the start, stops the play and falls on no
  // widget.
  Run("wait 1500\n" + test::e2e::kPlay2 + "at 3000\n" + kForward + "at 4000\nshot playing.png\nat 10280\n" + kNowhere +
      "wait 500\nshot measured.png\nend\n");
  test::ExpectShotMatchesReference(Path("playing.png"), "takt_player_playing");
  test::ExpectShotMatchesReference(Path("measured.png"), "takt_player_measured");
}

}  // namespace
