// The working video list played from the main menu by the real program:
// each entry for its play time in its own beat, the end times adding up
// from the start, round again after the last, until a click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/show_run.h"
#include "support/shots.h"
#include "support/video_lists.h"

namespace {

using LampWrite = test::e2e::LampWrite;
using VideoListRun = test::e2e::ShowRun;

// Entry k (1..) lights patterns 20k .. 20k + 11.
int EntryOf(int byte) { return byte / 20; }

// "Musik/Video", then its second row (2, 3), each entry clicked twice.
const std::string kPlayList =
    "click 80 39\nwait 500\nclick 90 85\nwait 500\nclick 90 85\n";

TEST_F(VideoListRun, EntriesPlayTheirTimesInTheirBeatsFromTheMainMenuAndAClickStopsThem) {
  test::WriteList(Path("NoName"), {test::ListEntry("Eins", 1, 1000, 20), test::ListEntry("Zwei", 2, 500, 40, 100, 300),
                             test::ListEntry("Drei", 3, 2000, 60)});
  Run("wait 1500\n" + kPlayList + "wait 20000\nshot playing.png\nwait 30000\nclick 320 300\nwait 500\n" +
      "shot after.png\nend\n");

  const std::vector<LampWrite> log = LampLog();
  ASSERT_GT(log.size(), 10u);
  const double start_ms = log.front().at_ms;
  // Where each entry's first step lights: the segment boundaries.
  struct Segment {
    int entry;
    double from_ms;
  };
  std::vector<Segment> segments;
  for (const LampWrite& w : log) {
    if (w.byte == 0) continue;
    if (segments.empty() || segments.back().entry != EntryOf(w.byte)) segments.push_back({EntryOf(w.byte), w.at_ms});
  }
  // Entry 2 beats every 3 s, so it ends a second late, at 16 s; entry 3 still
  // ends at 35 s, because the end times add up from the start.
  const std::vector<Segment> expected{{1, 0}, {2, 10000}, {3, 16000}, {1, 35000}, {2, 45000}};
  ASSERT_EQ(segments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(segments[i].entry, expected[i].entry) << "segment " << i;
    EXPECT_NEAR(segments[i].from_ms - start_ms, expected[i].from_ms, 10) << "segment " << i;
  }
  // Each entry in its own beat: entry 2 lights for 1 s of every 3 s.
  for (size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i].byte == 0 || EntryOf(log[i].byte) != 2) continue;
    EXPECT_EQ(log[i + 1].byte, 0);
    EXPECT_NEAR(log[i + 1].at_ms - log[i].at_ms, 1000, 10) << "lit at " << log[i].at_ms;
    if (i + 2 < log.size() && EntryOf(log[i + 2].byte) == 2) {
      EXPECT_NEAR(log[i + 2].at_ms - log[i].at_ms, 3000, 10) << "beat at " << log[i].at_ms;
    }
  }
  // The click ended it dark, and the main menu marked the end.
  EXPECT_EQ(log.back().byte, 0);
  EXPECT_LT(log.back().at_ms - start_ms, 50000 + 500);
  const platform::RgbImage playing = test::ReadShot(Path("playing.png"));
  const platform::RgbImage after = test::ReadShot(Path("after.png"));
  EXPECT_EQ(test::ShotColour(playing, 118, 457), 10);  // icon 53: the green "play" triangle
  EXPECT_EQ(test::ShotColour(after, 118, 457), 12);    // icon 54: the red "stop" square
}

// A count far beyond the entries there, a name as long as its field, an
// entry of play time 0 (one beat) and one of 65535 (nearly 11 minutes): the
// list plays what it holds until the click, and the program goes on.
TEST_F(VideoListRun, ADamagedListPlaysTheEntriesItHolds) {
  Write("NoName.Vid", test::EntryFile({test::ListEntry(std::string(255, 'N'), 1, 0, 20),
                                                 test::ListEntry("Lang", 2, 65535, 40)}));
  Write("NoName.Idx", test::CountFile(30000));
  Run("wait 1500\n" + kPlayList + "wait 20000\nclick 320 300\nwait 500\n" + kPlayList +
      "wait 2000\nclick 320 300\nwait 500\nend\n");
  const std::vector<LampWrite> log = LampLog();
  ASSERT_GT(log.size(), 4u);
  // Entry 1 lit once, entry 2 from the next beat until the click; the same
  // again on the second play.
  EXPECT_EQ(EntryOf(log[0].byte), 1);
  EXPECT_EQ(log[1].byte, 0);
  EXPECT_EQ(EntryOf(log[2].byte), 2);
  EXPECT_NEAR(log[2].at_ms - log[0].at_ms, 500, 10);
  int first_entry_beats = 0;
  for (const LampWrite& w : log) first_entry_beats += w.byte != 0 && EntryOf(w.byte) == 1;
  EXPECT_EQ(first_entry_beats, 2);
  EXPECT_EQ(log.back().byte, 0);
}

}  // namespace
