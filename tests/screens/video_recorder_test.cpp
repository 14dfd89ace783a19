// The video recorder run in-process on scripts: its panel as built, a video
// inserted through the open dialog, stepping, deleting, inserting and
// exchanging entries through the module picker, editing an entry's steps,
// playing the list, and what it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "files/module_files.h"
#include "files/video_list.h"
#include "lamps/lamp_output.h"
#include "platform/logs.h"
#include "platform/surface.h"
#include "screens/screen_fixture.h"
#include "screens/video/video_recorder.h"
#include "support/headless_fixture.h"
#include "support/lcd_display.h"
#include "support/reference_png.h"
#include "support/shots.h"
#include "support/video_lists.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace {

using files::VideoEntry;
using screens::VideoRecorder;
using test::ListEntry;

// Places to click, with the recorder where it opens.
const std::string kEject = "click 362 160\nwait 800\n";
const std::string kSlot = "click 250 165\nwait 800\n";
std::string Key(int n) {
  return "click " + std::to_string(405 + 35 * (n % 5)) + " " + std::to_string(159 + 23 * (n / 5)) + "\nwait 500\n";
}
const std::string kChange = "click 492 204\nwait 500\n", kEdit = "click 422 227\nwait 500\n",
                  kNewVideo = "click 492 227\nwait 500\n", kAddModule = "click 422 250\nwait 500\n",
                  kDeleteModule = "click 492 250\nwait 500\n", kInsertModule = "click 422 273\nwait 500\n";
const std::string kPlay = "click 170 278\nwait 500\n", kBack = "click 290 278\nwait 500\n",
                  kForward = "click 330 278\nwait 500\n", kClose = "click 83 121\nwait 500\n";
// A question box listens once it has beeped.
const std::string kYes = "wait 1000\nclick 240 250\nwait 500\n", kNo = "wait 1000\nclick 404 250\nwait 500\n";
// The open dialog lists ".", ".." and then the lists of the show directory
// by name: row 3 is "DEMO.Vid". A row is taken with two clicks.
std::string DialogRow(int k) {
  const std::string at = "150 " + std::to_string(16 * k + 116);
  return "click " + at + "\nwait 500\nclick " + at + "\nwait 500\n";
}
const std::string kDialogOpen = "click 237 385\nwait 800\n";
const std::string kInsertDemo = kSlot + DialogRow(3) + kDialogOpen;
// The module picker: row r taken with two clicks, then "ADD" or "UNDO".
std::string PickerRow(int r) {
  const std::string at = "270 " + std::to_string(197 + 16 * r);
  return "click " + at + "\nwait 500\nclick " + at + "\nwait 500\n";
}
const std::string kPickerAdd = "click 245 390\nwait 800\n", kPickerUndo = "click 325 390\nwait 800\n";

files::LightModule Module(const std::string& name, int16_t number) {
  files::LightModule m = files::NewLightModule();
  m.Name = name;
  m.Number = number;
  for (int s = 0; s < files::kSteps; ++s) {
    m.Pattern[size_t(s)] = uint8_t(100 + 10 * number + s);
    m.OnTime[size_t(s)] = uint16_t(number * 1000 + s);
  }
  return m;
}

// Entries of the demo list: play times of 10 s and 5 s and 20 s.
std::vector<VideoEntry> Demo() {
  return {ListEntry("Eins", 1, 1000, 20), ListEntry("Zwei", 2, 500, 40), ListEntry("Drei", 3, 2000, 60)};
}

class VideoRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyAllShipped();
    std::vector<uint8_t> modules(files::kLightModuleBytes, 0), current = modules;
    for (int16_t k = 1; k <= 3; ++k) {
      const auto b = files::EncodeLightModule(Module(std::vector<std::string>{"Rot", "Gruen", "Blau"}[size_t(k - 1)], k));
      modules.insert(modules.end(), b.begin(), b.end());
    }
    test::WriteFile(files::kWorkingModuleFile, modules);
    files::WriteModuleCount(3);
    const auto cur = files::EncodeLightModule(Module("Aktuell", 1));
    current.insert(current.end(), cur.begin(), cur.end());
    test::WriteFile(files::kCurrentModuleFile, current);
    test::WriteList("DEMO", Demo());
    lamps::ResetLampOutput();
    platform::OpenLampLog((dir_.path() / "lamps.log").string());
  }
  void TearDown() override {
    platform::CloseLogs();
    lamps::ResetLampOutput();
    platform::RemoveFrontEnd();
  }

  // The recorder on a script that starts once its motor has run.
  std::unique_ptr<VideoRecorder> Run(const std::string& script) {
    test::StartHeadless("wait 1000\n" + script + "wait 500\nend\n");
    auto recorder = std::make_unique<VideoRecorder>();
    recorder->Init();
    test::RunUntilScriptEnds(*recorder);
    return recorder;
  }
  static std::string Shot(const std::string& name) { return "shot " + name + ".png\n"; }
  static platform::RgbImage Read(const std::string& name) { return test::ReadShot(name + ".png"); }

  test::TempDir dir_;
};

TEST_F(VideoRecorderTest, StartsWithTheSlotOpenAskingForAVideo) {
  auto recorder = Run(Shot("start"));
  EXPECT_EQ(recorder->VideoName, "NONAME");
  EXPECT_EQ(recorder->DoorOpen, 1);
  EXPECT_EQ(recorder->CurrentEntry, 0);
  const platform::RgbImage shot = Read("start");
  EXPECT_EQ(test::LcdTextField(shot), "INPUT A VIDEO");
  EXPECT_EQ(test::LcdEntry(shot), "00");
  EXPECT_EQ(test::LcdCount(shot), "00");
  test::ExpectMatchesReference(shot, "video_recorder_open");
}

TEST_F(VideoRecorderTest, InsertingAVideoCopiesItIntoTheWorkingListAndClosesTheSlot) {
  auto recorder = Run(kInsertDemo + Shot("inserted"));
  EXPECT_EQ(recorder->VideoName, "DEMO");
  EXPECT_EQ(recorder->DoorOpen, 0);
  EXPECT_EQ(recorder->EntryCount, 3);
  EXPECT_EQ(recorder->CurrentEntry, 1);
  EXPECT_EQ(test::ReadFile("NoName.Vid"), test::ReadFile("DEMO.Vid"));
  EXPECT_EQ(test::ReadFile("NoName.Idx"), test::ReadFile("DEMO.Idx"));
  const platform::RgbImage shot = Read("inserted");
  EXPECT_EQ(test::LcdTextField(shot), "VIDEO: DEMO");
  EXPECT_EQ(test::LcdEntry(shot), "01");
  EXPECT_EQ(test::LcdCount(shot), "03");
  test::ExpectMatchesReference(shot, "video_recorder_inserted");
}

TEST_F(VideoRecorderTest, SteppingGoesRoundAtBothEndsShowingTheEntrysName) {
  auto recorder = Run(kInsertDemo + kBack + Shot("last") + kForward + Shot("first") + kForward + Shot("second"));
  EXPECT_EQ(recorder->CurrentEntry, 2);
  const platform::RgbImage last = Read("last"), first = Read("first"), second = Read("second");
  EXPECT_EQ(test::LcdTextField(last), "MODUL: DREI");
  EXPECT_EQ(test::LcdEntry(last), "03");
  EXPECT_EQ(test::LcdTextField(first), "MODUL: EINS");
  EXPECT_EQ(test::LcdEntry(first), "01");
  EXPECT_EQ(test::LcdTextField(second), "MODUL: ZWEI");
  EXPECT_EQ(test::LcdEntry(second), "02");
}

TEST_F(VideoRecorderTest, AListOfOneEntryStaysOnItWhicheverWayItSteps) {
  test::WriteList("DEMO", {ListEntry("Solo", 1, 1000, 20)});
  auto recorder = Run(kInsertDemo + kForward + Shot("forward") + kBack + Shot("back"));
  EXPECT_EQ(recorder->CurrentEntry, 1);
  EXPECT_EQ(test::LcdEntry(Read("forward")), "01");
  EXPECT_EQ(test::LcdTextField(Read("back")), "MODUL: SOLO");
}

TEST_F(VideoRecorderTest, DeletingRenumbersTheRestAndLeavesTheLastForTheNewLast) {
  auto recorder = Run(kInsertDemo + kForward + kDeleteModule + kYes + Shot("deleted"));
  EXPECT_EQ(test::EntryNames(test::EntriesOf("NoName.Vid")), (std::vector<std::string>{"Eins", "Drei"}));
  EXPECT_EQ(test::CountOf("NoName.Idx"), 2);
  EXPECT_EQ(recorder->CurrentEntry, 2);
  EXPECT_EQ(recorder->EntryCount, 2);
  const platform::RgbImage deleted = Read("deleted");
  EXPECT_EQ(test::LcdTextField(deleted), "VIDEO: DEMO");
  EXPECT_EQ(test::LcdEntry(deleted), "02");
  EXPECT_EQ(test::LcdCount(deleted), "02");

  recorder = Run(kInsertDemo + kBack + kDeleteModule + kYes + kDeleteModule + kNo);
  EXPECT_EQ(test::EntryNames(test::EntriesOf("NoName.Vid")), (std::vector<std::string>{"Eins", "Zwei"}));
  EXPECT_EQ(recorder->CurrentEntry, 2);
  EXPECT_EQ(recorder->VideoList.At(recorder->CurrentEntry).Name, "Zwei");
}

TEST_F(VideoRecorderTest, InsertingPutsTheChosenModuleAfterTheCurrentEntry) {
  auto recorder = Run(kInsertDemo + kInsertModule + PickerRow(2) + kPickerAdd + Shot("inserted"));
  const std::vector<VideoEntry> entries = test::EntriesOf("NoName.Vid");
  EXPECT_EQ(test::EntryNames(entries), (std::vector<std::string>{"Eins", "Gruen", "Zwei", "Drei"}));
  EXPECT_EQ(test::CountOf("NoName.Idx"), 4);
  EXPECT_EQ(recorder->CurrentEntry, 1);
  const files::LightModule chosen = Module("Gruen", 2);
  EXPECT_EQ(entries[1].Number, 2);
  EXPECT_EQ(entries[1].Pattern, chosen.Pattern);
  EXPECT_EQ(entries[1].OnTime, chosen.OnTime);
  EXPECT_EQ(entries[1].AnZeit, 25);
  EXPECT_EQ(entries[1].TaktPause, 50);
  EXPECT_EQ(entries[1].PlayTime, 3000);
  EXPECT_EQ(test::LcdCount(Read("inserted")), "04");
  EXPECT_EQ(test::LcdEntry(Read("inserted")), "01");

  recorder = Run(kInsertDemo + kInsertModule + PickerRow(2) + kPickerUndo);
  EXPECT_EQ(test::EntryNames(files::ReadWorkingList()), test::EntryNames(Demo()));
  EXPECT_EQ(recorder->EntryCount, 3);
}

TEST_F(VideoRecorderTest, ExchangingKeepsTheEntrysTimesAndTakesTheModulesStepsAndName) {
  auto recorder = Run(kInsertDemo + kForward + kChange + kYes + PickerRow(3) + kPickerAdd);
  const std::vector<VideoEntry> entries = test::EntriesOf("NoName.Vid");
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(test::CountOf("NoName.Idx"), 3);
  const VideoEntry& changed = entries[1];
  const VideoEntry was = Demo()[1];
  EXPECT_EQ(changed.Name, "Blau");
  EXPECT_EQ(changed.Number, 3);
  EXPECT_EQ(changed.Pattern, Module("Blau", 3).Pattern);
  EXPECT_EQ(changed.AnZeit, was.AnZeit);
  EXPECT_EQ(changed.TaktPause, was.TaktPause);
  EXPECT_EQ(changed.PlayTime, was.PlayTime);
  EXPECT_EQ(changed.OnTime, was.OnTime);
  EXPECT_EQ(test::EntryNames({entries[0], entries[2]}), (std::vector<std::string>{"Eins", "Drei"}));
  EXPECT_EQ(recorder->EntryCount, 3);
}

// "ADD" without a second click takes the last module the picker showed.
TEST_F(VideoRecorderTest, ANewVideoGrowsByTheModulesAdded) {
  auto recorder = Run(kEject + kNewVideo + Shot("new") + kAddModule + kPickerAdd + Shot("added"));
  EXPECT_EQ(recorder->VideoName, "NewVideo");
  EXPECT_EQ(test::EntryNames(test::EntriesOf("NoName.Vid")), std::vector<std::string>{"Blau"});
  EXPECT_EQ(recorder->EntryCount, 1);
  EXPECT_EQ(recorder->CurrentEntry, 1);
  EXPECT_EQ(test::LcdTextField(Read("new")), "VIDEO: NEWVIDEO");
  EXPECT_EQ(test::LcdCount(Read("new")), "00");
  EXPECT_EQ(test::LcdCount(Read("added")), "01");
}

// Closing the slot without a video leaves the list unnamed: the list keys
// do nothing, nor do the keys that need the slot open or closed.
TEST_F(VideoRecorderTest, KeysWhoseConditionsFailDoNothing) {
  test::WriteList("NoName", Demo());
  const std::vector<uint8_t> before = test::ReadFile("NoName.Vid");
  auto recorder = Run(kNewVideo + kEject + Shot("closed") + kAddModule + kInsertModule + kChange + kDeleteModule +
                      kEdit + kPlay + Key(2) + Key(3) + kForward + kSlot + Key(0) + Shot("after"));
  EXPECT_EQ(recorder->VideoName, "NONAME");
  EXPECT_EQ(recorder->CurrentEntry, 0);
  EXPECT_EQ(test::ReadFile("NoName.Vid"), before);
  EXPECT_EQ(test::LcdTextField(Read("closed")), "VIDEO: NONAME");
  EXPECT_EQ(test::LcdTextField(Read("after")), "VIDEO: NONAME");
}

// Entries of 10 s and 5 s: entry 1 until about 10 s, entry 2 until about
// 15 s, entry 1 again; the display counts along, the lit step's marker
// shows, and a click on the stop key ends it with the lamps as they were.
TEST_F(VideoRecorderTest, PlayingInOrderCountsOnTheDisplayAndAClickStopsIt) {
  test::WriteList("DEMO", {ListEntry("Eins", 1, 1000, 20), ListEntry("Zwei", 2, 500, 40)});
  lamps::SetLamps(0x81);
  // The play starts when ">" is released, 50 ms after it was pressed.
  auto recorder = Run(kInsertDemo + "click 170 278\nwait 5050\n" + Shot("first") + "wait 7000\n" + Shot("second") +
                      "wait 8000\n" + Shot("again") + "click 400 400\nwait 500\n" + Shot("stopped"));
  const platform::RgbImage first = Read("first");
  EXPECT_EQ(test::LcdTextField(first), "PLAY: DEMO");
  EXPECT_EQ(test::LcdEntry(first), "01");
  EXPECT_EQ(test::LcdEntry(Read("second")), "02");
  EXPECT_EQ(test::LcdEntry(Read("again")), "01");
  const platform::RgbImage stopped = Read("stopped");
  EXPECT_EQ(test::LcdTextField(stopped), "STOP: DEMO");
  EXPECT_EQ(lamps::GetLamps(), 0x81);
  EXPECT_EQ(recorder->CurrentEntry, 1);
  test::ExpectMatchesReference(first, "video_recorder_playing");

  // The lamp log: entry 1's patterns (20..31) until 10 s, entry 2's (40..51)
  // until 15 s, then entry 1 again; the click came while it was held on the
  // stop key, which does nothing.
  std::vector<test::light::LampWrite> log = test::light::ReadLampLog((dir_.path() / "lamps.log").string());
  ASSERT_GT(log.size(), 4u);
  log.erase(log.begin());  // the lamps lit before the recorder opened
  const double start_ms = log.front().at_ms;
  for (const test::light::LampWrite& w : log) {
    if (w.byte == 0 || w.byte == 0x81) continue;
    // The beats count from the hundredth in which the play started.
    const double t = w.at_ms - start_ms + 10;
    const int expected_tag = t < 10000 ? 20 : (t < 15000 ? 40 : 20);
    EXPECT_GE(w.byte, expected_tag) << "at " << t;
    EXPECT_LT(w.byte, expected_tag + 12) << "at " << t;
  }
  EXPECT_EQ(log.back().byte, 0x81);
  EXPECT_EQ(recorder->DoorOpen, 0);
}

// "EDIT.." hands the entry's steps to the module editor as the current
// module and takes them back; the module that was current comes back too.
TEST_F(VideoRecorderTest, EditingAnEntrysStepsGoesThroughTheModuleEditor) {
  const std::vector<uint8_t> current_before = test::ReadFile(files::kCurrentModuleFile);
  // Lamp A of step 1 switched on, then the editor's close button.
  auto recorder = Run(kInsertDemo + kEdit + "wait 500\nclick 117 107\nwait 500\nclick 108 81\nwait 800\n");
  const std::vector<VideoEntry> entries = test::EntriesOf("NoName.Vid");
  ASSERT_EQ(entries.size(), 3u);
  VideoEntry expected = Demo()[0];
  expected.Pattern[0] = uint8_t(expected.Pattern[0] | 1);
  EXPECT_EQ(entries[0].Pattern, expected.Pattern);
  EXPECT_EQ(entries[0].Name, expected.Name);
  EXPECT_EQ(entries[0].Number, expected.Number);
  EXPECT_EQ(entries[0].OnTime, expected.OnTime);
  EXPECT_EQ(entries[0].AnZeit, expected.AnZeit);
  EXPECT_EQ(entries[0].PlayTime, expected.PlayTime);
  EXPECT_EQ(recorder->VideoList.At(1).Pattern, expected.Pattern);
  EXPECT_EQ(recorder->CurrentEntry, 1);
  const std::vector<uint8_t> current_after = test::ReadFile(files::kCurrentModuleFile);
  ASSERT_EQ(current_after.size(), 2u * files::kLightModuleBytes);
  EXPECT_TRUE(std::equal(current_after.begin() + files::kLightModuleBytes, current_after.end(),
                         current_before.begin() + files::kLightModuleBytes));
}

// A list inserted into a fresh show has entries, but no module is current:
// both editors leave an empty one current.
TEST_F(VideoRecorderTest, EditingWithoutACurrentModuleLeavesAnEmptyOneCurrent) {
  const std::string kSetTimes = "click 492 273\nwait 800\n";
  for (const std::string& edit : {kEdit + "wait 500\nclick 108 81\nwait 800\n", kSetTimes + "click 108 171\nwait 800\n"}) {
    test::WriteFile(files::kCurrentModuleFile, {});
    auto recorder = Run(kInsertDemo + edit);
    EXPECT_EQ(recorder->QuitLoop, 0);
    EXPECT_EQ(test::EntriesOf("NoName.Vid")[0].Pattern, Demo()[0].Pattern);
    const files::LightModule current = test::light::ModuleRecordOf(files::kCurrentModuleFile);
    EXPECT_EQ(current.Name, "");
    EXPECT_EQ(current.Number, 0);
    platform::RemoveFrontEnd();
  }
}

// Entries of one beat each (play time 0), 0.1 s apart: at random every
// entry comes up, and a list of one entry plays only that one, both ways.
TEST_F(VideoRecorderTest, PlayingAtRandomDrawsFromTheWholeList) {
  test::WriteList("DEMO", {ListEntry("Eins", 1, 0, 20, 5, 10), ListEntry("Zwei", 2, 0, 40, 5, 10),
                           ListEntry("Drei", 3, 0, 60, 5, 10)});
  Run(kInsertDemo + Key(3) + "wait 30000\nclick 400 400\nwait 500\n" + Shot("stopped"));
  std::vector<int> beats(4, 0);
  for (const test::light::LampWrite& w : test::light::ReadLampLog((dir_.path() / "lamps.log").string()))
    if (w.byte != 0) ++beats[size_t(w.byte / 20)];
  EXPECT_EQ(beats[0], 0);
  for (int entry = 1; entry <= 3; ++entry) EXPECT_GT(beats[size_t(entry)], 30) << "entry " << entry;
  EXPECT_EQ(test::LcdTextField(Read("stopped")), "STOP: DEMO");

  test::WriteList("DEMO", {ListEntry("Solo", 1, 0, 20, 5, 10)});
  platform::CloseLogs();
  test::WriteFile(dir_.path() / "lamps.log", {});
  platform::OpenLampLog((dir_.path() / "lamps.log").string());
  auto recorder = Run(kInsertDemo + Key(3) + "wait 2000\nclick 400 400\nwait 500\n" + Key(2) +
                      "wait 2000\nclick 400 400\nwait 500\n" + Shot("solo"));
  for (const test::light::LampWrite& w : test::light::ReadLampLog((dir_.path() / "lamps.log").string()))
    EXPECT_TRUE(w.byte == 0 || w.byte / 20 == 1) << w.byte;
  EXPECT_EQ(recorder->CurrentEntry, 1);
  EXPECT_EQ(test::LcdEntry(Read("solo")), "01");
}

// Dragged 100 pixels down, the slot, the keys and the display are used and
// drawn where the window now stands.
TEST_F(VideoRecorderTest, WhatItDrawsFollowsADraggedWindow) {
  auto recorder = Run("down 300 121\nwait 100\nmove 300 221\nwait 100\nup 300 221\nwait 300\n"
                      "click 250 265\nwait 800\n" + DialogRow(3) + kDialogOpen + "click 330 378\nwait 500\n" +
                      Shot("stepped") + "click 362 260\nwait 800\n" + Shot("opened"));
  const ui::Offset moved = ui::WindowOffset(*recorder, 4);
  ASSERT_EQ(moved.dx, 0);
  ASSERT_EQ(moved.dy, 100);
  EXPECT_EQ(recorder->CurrentEntry, 2);
  const platform::RgbImage stepped = Read("stepped");
  EXPECT_EQ(test::ReadLcd(stepped, test::kLcdTextX, test::kLcdTextY + 100, 18), "MODUL: ZWEI");
  EXPECT_EQ(test::ReadLcd(stepped, test::kLcdEntryX, test::kLcdNumberY + 100, 2), "02");
  const platform::RgbImage opened = Read("opened");
  EXPECT_EQ(recorder->DoorOpen, 1);
  EXPECT_EQ(test::ShotColour(opened, 120, 305), 1);  // the cassette, out of the moved slot
  EXPECT_EQ(test::ShotColour(opened, 120, 205), 0);  // the screen where the window stood
  EXPECT_EQ(test::ReadLcd(opened, test::kLcdEntryX, test::kLcdNumberY + 100, 2), "02");
  EXPECT_EQ(test::ReadLcd(opened, test::kLcdTextX, test::kLcdTextY + 100, 18), "INPUT A VIDEO");
}

// A saved list whose ".Vid" holds fewer entries than its count is refused
// with a message and the slot stays open; a name as long as its field is
// shown as far as the display reaches.
TEST_F(VideoRecorderTest, DamagedListsAreRefusedOrShownWithinTheDisplay) {
  test::WriteFile("DEMO.Idx", test::CountFile(5));
  const std::vector<uint8_t> working_before = test::ReadFile("NoName.Vid");
  auto recorder = Run(kInsertDemo + "wait 1000\n" + Shot("refused") + "click 320 250\nwait 500\n");
  EXPECT_TRUE(test::ShotShowsBoxLines(Read("refused"), "Videodatei zu kurz !", ui::TitleLine()));
  EXPECT_EQ(recorder->DoorOpen, 1);
  EXPECT_EQ(recorder->VideoName, "NONAME");

  test::WriteList("DEMO", {ListEntry(std::string(255, 'n'), 1, 0, 20), ListEntry("Lang", 2, 65535, 40)});
  recorder = Run(kInsertDemo + Shot("inserted") + kForward + kForward + Shot("long"));
  const platform::RgbImage inserted = Read("inserted"), shown = Read("long");
  EXPECT_EQ(test::LcdTextField(shown), "MODUL: NNNNNNNNNNN");
  EXPECT_EQ(recorder->CurrentEntry, 1);
  for (int y = 140; y < 270; ++y)
    for (int x = 343; x < 640; ++x)
      ASSERT_EQ(test::ShotColour(shown, x, y), test::ShotColour(inserted, x, y)) << "drawn over at " << x << ", " << y;
}

}  // namespace
