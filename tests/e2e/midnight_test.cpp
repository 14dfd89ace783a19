// Plays and scans that run across midnight, where the time of day starts
// again at 0: the real program with its clock set to 23:59:50.00 at the
// start of the run (midnight comes 10 s into it) plays on in its beat and
// times its songs as at any other hour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/show_run.h"
#include "files/video_entry.h"
#include "support/video_lists.h"

namespace {

using test::e2e::LampWrite;

constexpr double kMidnightMs = 10000;
const std::pair<std::string, std::string> kTenToMidnight{"ORVALUX_TEST_CLOCK_AT_START", "8639000"};

// Entry k (1..) lights patterns 20k .. 20k + 11.
int EntryOf(int byte) { return byte / 20; }

std::string TwoClicks(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "click " + at + "\nwait 500\nclick " + at + "\nwait 500\n";
}
// With the main menu and the recorder where they open.
const std::string kVideoRec = "wait 300\nclick 470 59\nwait 1000\n";
const std::string kEject = "click 362 160\nwait 800\n";

class MidnightRun : public test::e2e::ShowRun {};

TEST_F(MidnightRun, AListStartedBeforeMidnightPlaysOnAfterIt) {
  struct Case {
    const char* player;
    std::string script;  // starts the list at about 23:59:55 and stops it at 30 s
  } cases[] = {
      {"the main menu's video list",
       "wait 1500\nat 4400\nclick 80 39\nwait 500\nclick 90 85\nwait 500\nclick 90 85\nat 30000\nclick 320 300\n"},
      // "DEMO.Vid" in row 3 of the open dialog, then ">"; the pointer is
      // held on the stop key while it plays.
      {"the recorder's play", kVideoRec + "click 250 165\nwait 800\n" + TwoClicks(150, 164) +
                                  "click 237 385\nat 5000\nclick 170 278\nat 30000\nclick 400 400\n"},
  };
  const std::vector<files::VideoEntry> list{test::ListEntry("Eins", 1, 1000, 20), test::ListEntry("Zwei", 2, 1000, 40)};
  test::WriteList(Path("NoName"), list);
  test::WriteList(Path("DEMO"), list);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    Run(c.script + "wait 500\nend\n", {kTenToMidnight});
    const std::vector<LampWrite> log = LampLog();
    ASSERT_GT(log.size(), 10u);
    const double start_ms = log.front().at_ms;
    EXPECT_GT(start_ms, kMidnightMs - 6000);
    EXPECT_LT(start_ms, kMidnightMs - 4000);
    // Each entry for its 10 s, across midnight as before it.
    std::vector<std::pair<int, double>> segments;
    for (const LampWrite& w : log) {
      if (w.byte == 0) continue;
      if (segments.empty() || segments.back().first != EntryOf(w.byte)) segments.emplace_back(EntryOf(w.byte), w.at_ms);
    }
    ASSERT_EQ(segments.size(), 3u);
    for (size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].first, int(i % 2) + 1) << "segment " << i;
      EXPECT_NEAR(segments[i].second - start_ms, 10000.0 * double(i), 10) << "segment " << i;
    }
    // Lit for a quarter and dark for a quarter of every half second, until
    // the click.
    for (size_t i = 0; i + 1 < log.size() && log[i + 1].at_ms < 30000; ++i)
      EXPECT_NEAR(log[i + 1].at_ms - log[i].at_ms, 250, 10) << "after " << log[i].at_ms;
    EXPECT_GT(log.back().at_ms, 29000);
  }
}

TEST_F(MidnightRun, AVideoScanAcrossMidnightTimesEachSongBetweenThePresses) {
  // "SCANER", "Ja"; START at 5 s, NEXT at 15 s and 30 s, STOP at 45 s.
  StoreModule(test::e2e::StepNumberModule());
  Run(kVideoRec + kEject + "click 422 204\nwait 1000\nclick 240 250\nwait 500\n" +
          "at 4950\nclick 141 280\nat 14950\nclick 224 280\nat 29950\nclick 224 280\nat 44950\nclick 308 280\n" +
          "wait 500\nend\n",
      {kTenToMidnight});
  std::vector<int32_t> play_times;
  for (const files::VideoEntry& e : test::EntriesOf(Path("NoName.Vid"))) play_times.push_back(e.PlayTime);
  EXPECT_EQ(play_times, (std::vector<int32_t>{950, 1480, 1480}));
}

}  // namespace
