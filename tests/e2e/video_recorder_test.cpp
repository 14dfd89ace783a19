// The video recorder in the real program, opened from the main menu: a
// list inserted through the open dialog, stepped through at both ends,
// edited (an entry deleted, one inserted, one exchanged through the module
// picker) and played in order, read back from the list files, the shots of
// the display and the lamp log.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "e2e/show_run.h"
#include "support/lcd_display.h"
#include "support/shots.h"
#include "support/video_lists.h"

namespace {

using files::VideoEntry;
using VideoRecorderRun = test::e2e::ShowRun;

files::LightModule Module(const std::string& name, int16_t number) {
  files::LightModule m = files::NewLightModule();
  m.Name = name;
  m.Number = number;
  for (int s = 0; s < files::kSteps; ++s) m.Pattern[size_t(s)] = uint8_t(100 + 20 * number + s);
  return m;
}

std::vector<uint8_t> ModuleFile(const std::vector<files::LightModule>& modules) {
  std::vector<uint8_t> file(files::kLightModuleBytes, 0);
  for (const files::LightModule& m : modules) {
    const auto b = files::EncodeLightModule(m);
    file.insert(file.end(), b.begin(), b.end());
  }
  return file;
}

// With the main menu and the recorder where they open.
const std::string kVideoRec = "click 470 59\nwait 1000\n";
const std::string kBack = "click 290 278\nwait 500\n", kForward = "click 330 278\nwait 500\n",
                  kPlay = "click 170 278\nwait 500\n", kDelete = "click 492 250\nwait 500\n",
                  kInsert = "click 422 273\nwait 500\n", kChange = "click 492 204\nwait 500\n";
const std::string kYes = "wait 1000\nclick 240 250\nwait 500\n";
std::string TwoClicks(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "click " + at + "\nwait 500\nclick " + at + "\nwait 500\n";
}
// The slot, then "DEMO.Vid" in row 3 of the open dialog (after "." and "..").
const std::string kInsertDemo = "click 250 165\nwait 800\n" + TwoClicks(150, 164) + "click 237 385\nwait 800\n";
std::string PickerTakes(int row) { return TwoClicks(270, 197 + 16 * row) + "click 245 390\nwait 800\n"; }

TEST_F(VideoRecorderRun, AListInsertedSteppedEditedAndPlayedInOrder) {
  Write("0815.MOD", ModuleFile({Module("Rot", 1), Module("Gruen", 2), Module("Blau", 3)}));
  Write("Index.Dat", test::CountFile(3));
  const VideoEntry eins = test::ListEntry("Eins", 1, 1000, 20), zwei = test::ListEntry("Zwei", 2, 500, 40),
                   drei = test::ListEntry("Drei", 3, 2000, 60);
  test::WriteList(Path("DEMO"), {eins, zwei, drei});

  Run("wait 1500\n" + kVideoRec + kInsertDemo + "shot inserted.png\n" + kBack + "shot last.png\n" + kForward +
      "shot first.png\n" + kForward + kDelete + kYes + "shot deleted.png\n" + kBack + kInsert + PickerTakes(2) +
      "shot inserted_entry.png\n" + kForward + kChange + kYes + PickerTakes(3) + "shot exchanged.png\n" +
      "click 170 278\nwait 5050\nshot play1.png\nwait 10000\nshot play2.png\n" +
      "click 400 400\nwait 500\nshot stopped.png\nclick 83 121\nwait 500\nend\n");

  struct Display {
    const char *shot, *text, *entry, *count;
  };
  const Display displays[] = {
      {"inserted.png", "VIDEO: DEMO", "01", "03"},      {"last.png", "MODUL: DREI", "03", "03"},
      {"first.png", "MODUL: EINS", "01", "03"},         {"deleted.png", "VIDEO: DEMO", "02", "02"},
      {"inserted_entry.png", "MODUL: EINS", "01", "03"}, {"exchanged.png", "VIDEO: DEMO", "01", "03"},
      {"play1.png", "PLAY: DEMO", "01", "03"},          {"play2.png", "PLAY: DEMO", "02", "03"},
      {"stopped.png", "STOP: DEMO", "02", "03"},
  };
  for (const Display& d : displays) {
    const platform::RgbImage shot = test::ReadShot(Path(d.shot));
    EXPECT_EQ(test::LcdTextField(shot), d.text) << d.shot;
    EXPECT_EQ(test::LcdEntry(shot), d.entry) << d.shot;
    EXPECT_EQ(test::LcdCount(shot), d.count) << d.shot;
  }

  // Zwei deleted, Gruen inserted after Eins and then exchanged for Blau,
  // which keeps the times Gruen came with.
  const std::vector<VideoEntry> entries = test::EntriesOf(Path("NoName.Vid"));
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(test::CountOf(Path("NoName.Idx")), 3);
  EXPECT_EQ(test::EntryNames({entries.begin(), entries.begin() + 3}), (std::vector<std::string>{"Eins", "Blau", "Drei"}));
  EXPECT_EQ(entries[1].Number, 3);
  EXPECT_EQ(entries[1].Pattern, Module("Blau", 3).Pattern);
  EXPECT_EQ(entries[1].PlayTime, 3000);
  EXPECT_EQ(entries[1].TaktPause, 50);
  EXPECT_EQ(Read("DEMO.Vid"), test::EntryFile({eins, zwei, drei}));

  // The play: Eins for 10 s, then Blau; the lamps as they were when the
  // recorder opened (dark) after the click.
  const std::vector<test::e2e::LampWrite> log = LampLog();
  ASSERT_FALSE(log.empty());
  for (const test::e2e::LampWrite& w : log) {
    const double t = w.at_ms - log.front().at_ms + 10;
    if (w.byte != 0) {
      EXPECT_EQ(w.byte / 20, t < 10000 ? 1 : 8) << "at " << t;
    }
  }
  EXPECT_EQ(log.back().byte, 0);
}

// "SET M." on entry 2: the takt player's video variant gets the entry
// through the hand-over slot, the beat, on-time and play time typed there
// go back into the entry, and the module that was current is current again.
TEST_F(VideoRecorderRun, TheTaktPlayerSetsAnEntrysTimes) {
  const std::vector<uint8_t> modules = ModuleFile({Module("Rot", 1), Module("Gruen", 2)});
  Write("0815.MOD", modules);
  Write("Index.Dat", test::CountFile(2));
  test::WriteList(Path("DEMO"), {test::ListEntry("Eins", 1, 1000, 20), test::ListEntry("Zwei", 2, 500, 40)});

  auto type_into = [](const char* box, const char* click, const char* value) {
    return std::string(click) + " " + box + "\nwait 300\ntype \"" + value + "\"\nkey enter\nwait 300\n";
  };
  // Play2 is not used: the main menu's start makes Rot the current module.
  Run("wait 1500\n" + kVideoRec + kInsertDemo + kForward + "click 492 273\nwait 800\n" +
      type_into("190 228", "click", "40") + type_into("345 228", "click", "12") +
      type_into("340 332", "dclick", "1234") + "click 108 171\nwait 800\nshot after.png\nwait 300\nend\n");

  const std::vector<VideoEntry> entries = test::EntriesOf(Path("NoName.Vid"));
  ASSERT_EQ(entries.size(), 2u);
  VideoEntry expected = test::ListEntry("Zwei", 2, 1234, 40, 12, 40);
  EXPECT_EQ(entries[1].Name, expected.Name);
  EXPECT_EQ(entries[1].Number, expected.Number);
  EXPECT_EQ(entries[1].Pattern, expected.Pattern);
  EXPECT_EQ(entries[1].OnTime, expected.OnTime);
  EXPECT_EQ(entries[1].AnZeit, 12);
  EXPECT_EQ(entries[1].TaktPause, 40);
  EXPECT_EQ(entries[1].PlayTime, 1234);
  EXPECT_EQ(entries[0].PlayTime, 1000) << "the other entry is untouched";
  // Record 1 of "Lampen.SST" holds Rot again, as the main menu selected it.
  const std::vector<uint8_t> current = Read("Lampen.SST");
  ASSERT_GE(current.size(), 2u * files::kLightModuleBytes);
  EXPECT_TRUE(std::equal(current.begin() + files::kLightModuleBytes, current.begin() + 2 * files::kLightModuleBytes,
                         modules.begin() + files::kLightModuleBytes));
  const platform::RgbImage after = test::ReadShot(Path("after.png"));
  EXPECT_EQ(test::LcdEntry(after), "02");
}

}  // namespace
