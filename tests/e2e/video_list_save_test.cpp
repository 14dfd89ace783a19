// Video lists saved by the real program through the recorder's save dialog:
// the files laid out as the record layout says and loaded back unchanged,
// the chosen name standing for the pair it names, and the question before
// either file is overwritten. (Saves that die: tests/crash.)

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "platform/cp437.h"
#include "support/headless_fixture.h"
#include "support/lcd_display.h"
#include "support/run_binary.h"
#include "support/shots.h"
#include "support/video_lists.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using files::VideoEntry;

files::LightModule Module(const std::string& name, int16_t number) {
  files::LightModule m = files::NewLightModule();
  m.Name = name;
  m.Number = number;
  for (int s = 0; s < files::kSteps; ++s) {
    m.Pattern[size_t(s)] = uint8_t(100 + 20 * number + s);
    m.OnTime[size_t(s)] = uint16_t(1000 * number + s);
    m.OffTime[size_t(s)] = uint16_t(2000 * number + s);
  }
  return m;
}

// One entry laid out by hand from the table of its record: the name with its
// length byte in 256 bytes, the number, on-time, beat and play time, then
// per step the pattern, the on-time and the off-time.
Bytes Layout(const std::string& name, int16_t number, int32_t an_zeit, int32_t takt_pause, int32_t play_time,
             const std::array<uint8_t, 12>& pattern, const std::array<uint16_t, 12>& on,
             const std::array<uint16_t, 12>& off) {
  Bytes b(330, 0);
  b[0] = uint8_t(name.size());
  for (size_t i = 0; i < name.size(); ++i) b[1 + i] = uint8_t(name[i]);
  auto put = [&b](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  put(256, uint16_t(number), 2);
  put(258, uint32_t(an_zeit), 4);
  put(262, uint32_t(takt_pause), 4);
  put(266, uint32_t(play_time), 4);
  for (size_t s = 1; s <= 12; ++s) {
    b[269 + s] = pattern[s - 1];
    put(280 + 2 * s, on[s - 1], 2);
    put(304 + 2 * s, off[s - 1], 2);
  }
  return b;
}

Bytes Layout(const VideoEntry& e) {
  return Layout(e.Name, e.Number, e.AnZeit, e.TaktPause, e.PlayTime, e.Pattern, e.OnTime, e.OffTime);
}

// With the main menu and the recorder where they open.
const std::string kVideoRec = "click 470 59\nwait 1000\n";
std::string TwoClicks(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "click " + at + "\nwait 500\nclick " + at + "\nwait 500\n";
}
// The open dialog lists ".", ".." and the lists by name.
std::string InsertRow(int row) {
  return "click 250 165\nwait 800\n" + TwoClicks(150, 16 * row + 116) + "click 237 385\nwait 800\n";
}
const std::string kEject = "click 362 160\nwait 800\n";
const std::string kBack = "click 290 278\nwait 500\n", kForward = "click 330 278\nwait 500\n",
                  kDelete = "click 492 250\nwait 500\n", kInsert = "click 422 273\nwait 500\n";
const std::string kYes = "wait 1000\nclick 240 250\nwait 500\n", kNo = "wait 1000\nclick 404 250\nwait 500\n";
std::string PickerTakes(int row) { return TwoClicks(270, 197 + 16 * row) + "click 245 390\nwait 800\n"; }
// Key 1, then the name typed into the dialog's name box and "Save Datei".
std::string SaveAs(const std::string& name) {
  return "click 440 159\nwait 800\nclick 230 359\nwait 100\ntype \"" + name +
         "\"\nkey enter\nwait 300\nclick 237 385\nwait 500\n";
}
const std::string kDialogClose = "click 58 100\nwait 500\n";

class VideoListSave : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(); }

  test::RunResult Run(const std::string& script) {
    std::ofstream(dir_.path() / "run.txt", std::ios::binary) << script;
    test::RunRequest launch;
    launch.args = {"--dir", ".", "--script", "run.txt"};
    launch.cwd = dir_.path().string();
    return test::RunBinary(launch);
  }

  // Three working modules and the list DEMO; SHOW too, when there is one.
  void Prepare() {
    for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove_all(e.path());
    test::CopyAllShipped(dir_.path());
    Bytes modules(files::kLightModuleBytes, 0);
    for (int16_t k = 1; k <= 3; ++k) {
      const auto b = files::EncodeLightModule(Module(std::vector<std::string>{"Rot", "Gruen", "Blau"}[size_t(k - 1)], k));
      modules.insert(modules.end(), b.begin(), b.end());
    }
    test::WriteFile(dir_.path() / "0815.MOD", modules);
    test::WriteFile(dir_.path() / "Index.Dat", test::CountFile(3));
    test::WriteList(dir_.path() / "DEMO", demo_);
    if (!show_.empty()) test::WriteList(dir_.path() / "SHOW", show_);
  }
  Bytes File(const std::string& name) { return test::ReadFile(dir_.path() / name); }
  bool Exists(const std::string& name) { return fs::exists(dir_.path() / name); }

  const std::vector<VideoEntry> demo_{test::ListEntry("Eins", 1, 1000, 20), test::ListEntry("Zwei", 2, 500, 40),
                                      test::ListEntry("Drei", 3, 2000, 60)};
  std::vector<VideoEntry> show_;
  test::TempDir dir_;
};

// Zwei deleted, Gruen inserted after Eins, saved as "Show.Vid" and then
// inserted again as a cassette.
TEST_F(VideoListSave, AnEditedListSavedAndLoadedBackIsLaidOutAsItsRecordsSay) {
  const test::RunResult r = Run("wait 1500\n" + kVideoRec + InsertRow(3) + kForward + kDelete + kYes + kBack +
                                kInsert + PickerTakes(2) + SaveAs("Show.Vid") + kEject + InsertRow(5) +
                                "shot loaded.png\nwait 300\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const files::LightModule gruen = Module("Gruen", 2);
  Bytes expected(330, 0);
  for (const Bytes& entry : {Layout(demo_[0]), Layout("Gruen", 2, 25, 50, 3000, gruen.Pattern, gruen.OnTime,
                                                        gruen.OffTime), Layout(demo_[2])})
    expected.insert(expected.end(), entry.begin(), entry.end());
  EXPECT_EQ(File("Show.Vid"), expected);
  EXPECT_EQ(File("Show.Idx"), (Bytes{0, 0, 3, 0}));
  EXPECT_FALSE(Exists("Show.Vid.Vid"));
  EXPECT_EQ(File("NoName.Vid"), expected);
  EXPECT_EQ(File("NoName.Idx"), (Bytes{0, 0, 3, 0}));
  EXPECT_EQ(test::LcdTextField(test::ReadShot((dir_.path() / "loaded.png").string())), "VIDEO: SHOW");
}

// "show" stands for SHOW.Vid with SHOW.Idx: the question comes though only
// the count file is there, and "Nein" writes nothing. "A.B" is no list's
// name with an extension: it is saved as A.B.Vid with A.B.Idx.
TEST_F(VideoListSave, TheChosenNameStandsForThePairAndEitherFileIsAskedFor) {
  test::WriteFile(dir_.path() / "SHOW.Idx", test::CountFile(7));
  const test::RunResult r = Run("wait 1500\n" + kVideoRec + InsertRow(3) + SaveAs("show") + "wait 1000\n" +
                                "shot question.png\n" + kNo + kDialogClose + SaveAs("A.B") +
                                "wait 300\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(test::ShotShowsBoxLines(test::ReadShot((dir_.path() / "question.png").string()),
                                      "Achtung vorhandene Datei wird", platform::Cp437("überschrieben !")));
  EXPECT_EQ(File("SHOW.Idx"), test::CountFile(7));
  EXPECT_FALSE(Exists("SHOW.Vid"));
  EXPECT_FALSE(Exists("show.Vid"));
  EXPECT_EQ(File("A.B.Vid"), test::EntryFile(demo_));
  EXPECT_EQ(File("A.B.Idx"), test::CountFile(3));
}

}  // namespace
