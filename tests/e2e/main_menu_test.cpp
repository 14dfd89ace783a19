// The main menu as a user meets it in the real program: the first start in
// an empty show directory, the example collection, modules written and
// edited through the editor, quitting, and working files that are damaged.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/count_file.h"
#include "files/light_module.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "support/headless_fixture.h"
#include "support/module_file_bytes.h"
#include "support/reference_png.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

files::LightModule Decoded(const Bytes& file, int k) {
  const size_t at = size_t(k) * files::kLightModuleBytes;
  EXPECT_GE(file.size(), at + files::kLightModuleBytes) << "record " << k;
  std::array<uint8_t, files::kLightModuleBytes> b{};
  if (file.size() >= at + files::kLightModuleBytes) std::copy_n(file.begin() + long(at), b.size(), b.begin());
  return files::DecodeLightModule(b);
}

using test::CountFile;
using test::ModuleFile;

// The new-module entry of the menu bar ("Datei", first row), chosen by a
// click that lights it and a second that takes it.
const std::string kNewModule = "click 30 39\nwait 500\nclick 60 67\nwait 500\nclick 60 67\nwait 500\n";
// In the module editor (8 lamps): the lamp button of lamp l in step 1, the
// name field and the close button.
std::string EditorLamp(int lamp) { return "click " + std::to_string(25 * (lamp - 1) + 117) + " 107\nwait 200\n"; }
std::string EditorName(const std::string& name) {
  return "click 240 404\nwait 100\ntype \"" + name + "\"\nkey enter\nwait 200\n";
}
const std::string kEditorClose = "click 108 81\nwait 300\n";

class MainMenuRun : public ::testing::Test {
 protected:
  MainMenuRun() { test::CopyAllShipped(show_.path()); }

  test::RunResult RunScript(const std::string& script) {
    std::ofstream(show_.path() / "run.txt", std::ios::binary) << script;
    test::RunRequest launch;
    launch.args = {"--dir", ".", "--script", "run.txt", "--tone-log", "tone.log"};
    launch.cwd = show_.path().string();
    return test::RunBinary(launch);
  }
  Bytes Read(const char* name) { return test::ReadFile(show_.path() / name); }
  void Write(const char* name, const Bytes& bytes) { test::WriteFile(show_.path() / name, bytes); }
  platform::RgbImage Shot(const char* name) {
    platform::RgbImage image;
    std::string error;
    EXPECT_TRUE(platform::ReadPng((show_.path() / name).string(), image, error)) << error;
    return image;
  }

  test::TempDir show_;
};

TEST_F(MainMenuRun, FirstStartBeepsForASecondAndMakesEmptyWorkingFiles) {
  test::RunResult r = RunScript("wait 1500\nshot start.png\nend\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadText(show_.path() / "tone.log"), "0.000 1000\n1000.000 0\n");
  EXPECT_EQ(Read("Index.Dat"), CountFile(0));
  EXPECT_TRUE(Read("0815.MOD").empty());
  EXPECT_TRUE(Read("Lampen.SST").empty());
  EXPECT_TRUE(fs::exists(show_.path() / "Lampen.SST"));
  test::ExpectShotMatchesReference((show_.path() / "start.png").string(), "main_menu_first_start");
}

// A new show directory gets the example collection beside empty working
// files; loaded through the open dialog, its running light plays lamp
// after lamp in the digital player.
TEST(ExampleCollection, ArrivesUnloadedAndPlaysOnceLoaded) {
  test::TempDir dir;
  std::ofstream(dir.path() / "run.txt")
      << "wait 1500\nshot start.png\n"
         // the folder icon, BEISPIEL.MOD (the second file) taken by two clicks, "Open Datei"
         "click 163 59\nwait 800\nclick 130 180\nwait 300\nclick 130 180\nwait 300\nclick 237 385\nwait 800\n"
         // the first tile chosen, the digital player opened and played forward
         "dclick 117 115\nwait 500\nclick 296 59\nwait 500\nclick 180 324\nwait 4500\nend\n";
  test::RunRequest launch;
  launch.args = {"--no-config", "--dir", "show", "--script", "run.txt", "--lamp-log", "lamps.log"};
  launch.cwd = dir.path().string();
  const test::RunResult r = test::RunBinary(launch);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const fs::path show = dir.path() / "show";
  EXPECT_EQ(test::ReadFile(show / "BEISPIEL.MOD"), test::ReadFile(test::ShippedDataDir() / "BEISPIEL.MOD"));
  test::ExpectShotMatchesReference((dir.path() / "start.png").string(), "main_menu_first_start");

  EXPECT_EQ(test::ReadFile(show / "Index.Dat"), CountFile(4));
  EXPECT_EQ(Decoded(test::ReadFile(show / "Lampen.SST"), 1).Name, "Lauflicht");
  std::vector<int> lit;
  std::ifstream log(dir.path() / "lamps.log");
  double ms = 0;
  int byte = 0;
  while (log >> ms >> byte)
    if (byte != 0) lit.push_back(byte);
  ASSERT_GE(lit.size(), 8u) << r.err;
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(lit[i], 1 << i) << "step " << i + 1;
}

TEST_F(MainMenuRun, ThreeModulesWrittenThroughTheEditorBecomeThreeTiles) {
  std::string script = "wait 1500\n";
  const std::vector<std::string> names{"Rot", "Gelb", "Blau"};
  for (int k = 1; k <= 3; ++k) script += kNewModule + EditorLamp(k) + EditorName(names[size_t(k - 1)]) + kEditorClose;
  script += "shot three.png\nend\n";
  test::RunResult r = RunScript(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  EXPECT_EQ(Read("Index.Dat"), CountFile(3));
  const Bytes working = Read("0815.MOD");
  ASSERT_EQ(working.size(), 4 * files::kLightModuleBytes);
  EXPECT_EQ(Bytes(working.begin(), working.begin() + files::kLightModuleBytes), Bytes(files::kLightModuleBytes, 0));
  for (int k = 1; k <= 3; ++k) {
    const files::LightModule m = Decoded(working, k);
    EXPECT_EQ(m.Name, names[size_t(k - 1)]);
    EXPECT_EQ(m.Number, k);
    // Lamp k of the shipped set-up is on channel k - 1.
    EXPECT_EQ(m.Pattern[0], 1 << (k - 1));
    EXPECT_EQ(m.OnTime[0], 255);
  }
  // The last one written is the current module, with its number.
  const Bytes current = Read("Lampen.SST");
  ASSERT_EQ(current.size(), 2 * files::kLightModuleBytes);
  EXPECT_EQ(Bytes(current.begin() + files::kLightModuleBytes, current.end()),
            Bytes(working.begin() + 3 * files::kLightModuleBytes, working.end()));
  // Only the first start beeped.
  EXPECT_EQ(ReadText(show_.path() / "tone.log"), "0.000 1000\n1000.000 0\n");
  // Three tiles in the first row, none of them selected.
  test::ExpectShotMatchesReference((show_.path() / "three.png").string(), "main_menu_three_new_tiles");
}

TEST_F(MainMenuRun, EditingTheCurrentModuleWritesItBackAndRelabelsItsTile) {
  Write("0815.MOD", ModuleFile({"Lauflicht", "Blitz", "Welle"}));
  Write("Index.Dat", CountFile(3));
  // Tile 2 becomes current, then the editor renames it and lights lamp 8.
  test::RunResult r = RunScript("wait 200\ndclick 210 115\nwait 300\nclick 553 59\nwait 500\n" + EditorLamp(8) +
                                EditorName("Neu") + kEditorClose + "wait 700\nshot edited.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The half-second beep after the editor, then nothing else.
  const std::string tones = ReadText(show_.path() / "tone.log");
  ASSERT_EQ(std::count(tones.begin(), tones.end(), '\n'), 2) << tones;
  double start_ms = 0, stop_ms = 0;
  int hz = 0, silence = -1;
  ASSERT_EQ(std::sscanf(tones.c_str(), "%lf %d\n%lf %d", &start_ms, &hz, &stop_ms, &silence), 4) << tones;
  EXPECT_EQ(hz, 1000);
  EXPECT_EQ(silence, 0);
  EXPECT_DOUBLE_EQ(stop_ms - start_ms, 500.0);

  const Bytes working = Read("0815.MOD");
  ASSERT_EQ(working.size(), 4 * files::kLightModuleBytes);
  const files::LightModule edited = Decoded(working, 2);
  EXPECT_EQ(edited.Name, "Neu");
  EXPECT_EQ(edited.Number, 2);
  EXPECT_EQ(edited.Pattern[0], 0x80);
  EXPECT_EQ(Decoded(working, 1).Name, "Lauflicht");
  EXPECT_EQ(Decoded(working, 3).Name, "Welle");
  EXPECT_EQ(Read("Index.Dat"), CountFile(3));
  EXPECT_EQ(Decoded(Read("Lampen.SST"), 1).Name, "Neu");
  test::ExpectShotMatchesReference((show_.path() / "edited.png").string(), "main_menu_edited_tile");
}

TEST_F(MainMenuRun, ACollectionSavedAndLoadedBackIsTheSame) {
  Write("0815.MOD", ModuleFile({"Lauflicht", "Blitz", "Welle"}));
  Write("Index.Dat", CountFile(3));
  const Bytes saved = Read("0815.MOD");
  // Save it, write a fourth module, then load the saved three back.
  const std::string choose = "wait 500\nclick 230 359\nwait 100\ntype \"SHOW1.MOD\"\nkey enter\nwait 300\nclick 237 385\nwait 500\n";
  test::RunResult r = RunScript("wait 200\nclick 191 59\n" + choose + kNewModule + EditorName("Vier") + kEditorClose +
                                "shot four.png\nclick 163 59\n" + choose + "shot back.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Read("SHOW1.MOD"), saved);
  EXPECT_EQ(Read("SHOW1.Idx"), CountFile(3));
  EXPECT_EQ(Read("Index.Dat"), CountFile(3));
  // The fourth record stays behind the count; the first three are back.
  const Bytes working = Read("0815.MOD");
  ASSERT_EQ(working.size(), 5 * files::kLightModuleBytes);
  EXPECT_EQ(Bytes(working.begin(), working.begin() + long(saved.size())), saved);
  EXPECT_EQ(Decoded(working, 4).Name, "Vier");
  EXPECT_NE(Shot("four.png").rgb, Shot("back.png").rgb);
}

TEST_F(MainMenuRun, ANameTypedWithoutExtensionSavesItsOwnPair) {
  Write("0815.MOD", ModuleFile({"Lauflicht", "Blitz", "Welle"}));
  Write("Index.Dat", CountFile(3));
  // "M" holds another collection, which "MEINE" must not touch.
  Write("M.MOD", ModuleFile({"Fremd"}));
  Write("M.Idx", CountFile(1));
  test::RunResult r = RunScript(
      "wait 200\nclick 191 59\nwait 500\nclick 230 359\nwait 100\ntype \"MEINE\"\nkey enter\nwait 300\n"
      "click 237 385\nwait 1000\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Read("MEINE.MOD"), Read("0815.MOD"));
  EXPECT_EQ(Read("MEINE.Idx"), CountFile(3));
  EXPECT_EQ(Read("M.MOD"), ModuleFile({"Fremd"}));
  EXPECT_EQ(Read("M.Idx"), CountFile(1));
}

TEST_F(MainMenuRun, AnEditAfterALoadIsKeptAsANewModule) {
  Write("0815.MOD", ModuleFile({"Alt1", "Alt2", "Alt3"}));
  Write("Index.Dat", CountFile(3));
  Write("SHOW1.MOD", ModuleFile({"Eins", "Zwei", "Drei"}));
  Write("SHOW1.Idx", CountFile(3));
  // Alt2 is current when SHOW1 is loaded; the editor opens on it, renames
  // it and lights lamp 8. Then tile 1 and the new tile 4 are chosen.
  const std::string choose = "wait 500\nclick 230 359\nwait 100\ntype \"SHOW1.MOD\"\nkey enter\nwait 300\nclick 237 385\nwait 500\n";
  test::RunResult r = RunScript("wait 200\ndclick 210 115\nwait 300\nclick 163 59\n" + choose +
                                "click 553 59\nwait 500\n" + EditorLamp(8) + EditorName("Neu") + kEditorClose +
                                "wait 700\ndclick 110 115\nwait 300\ndclick 410 115\nwait 300\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Bytes working = Read("0815.MOD");
  ASSERT_EQ(working.size(), 5 * files::kLightModuleBytes);
  EXPECT_EQ(Decoded(working, 2).Name, "Zwei");
  const files::LightModule kept = Decoded(working, 4);
  EXPECT_EQ(kept.Name, "Neu");
  EXPECT_EQ(kept.Number, 4);
  EXPECT_EQ(kept.Pattern[0], 0x80);
  EXPECT_EQ(Read("Index.Dat"), CountFile(4));
  // The new tile gives the edit back.
  EXPECT_EQ(Decoded(Read("Lampen.SST"), 1).Name, "Neu");
  // One half-second beep: the edit was stored.
  const std::string tones = ReadText(show_.path() / "tone.log");
  EXPECT_EQ(std::count(tones.begin(), tones.end(), '\n'), 2) << tones;
}

TEST_F(MainMenuRun, TheLampStripStaysWhenACollectionIsLoaded) {
  Write("0815.MOD", ModuleFile({"Alt1", "Alt2", "Alt3"}));
  Write("Index.Dat", CountFile(3));
  Write("SHOW1.MOD", ModuleFile({"Eins", "Zwei"}));
  Write("SHOW1.Idx", CountFile(2));
  // The digital player lights the strip (dark once it is stopped); the
  // load then draws the grid's bottom row under it.
  const std::string choose = "wait 500\nclick 230 359\nwait 100\ntype \"SHOW1.MOD\"\nkey enter\nwait 300\nclick 237 385\nwait 500\n";
  test::RunResult r = RunScript("wait 200\nclick 296 59\nwait 500\nclick 188 328\nwait 300\nclick 108 171\nwait 500\n"
                                "shot before.png\nclick 163 59\n" + choose + "shot loaded.png\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const platform::RgbImage before = Shot("before.png"), loaded = Shot("loaded.png");
  for (int lamp = 0; lamp < 8; ++lamp) {
    const int x = 170 + 34 * lamp;
    for (int y = 436; y <= 454; ++y) {
      const size_t i = (size_t(y) * 640 + size_t(x)) * 3;
      ASSERT_EQ(loaded.rgb[i], before.rgb[i]) << "lamp " << lamp + 1 << " at y " << y;
    }
  }
  EXPECT_EQ(Read("Index.Dat"), CountFile(2));
}

TEST_F(MainMenuRun, QuittingWithOkEndsTheProgramThere) {
  // Nothing after the answer runs: the shot is never taken.
  test::RunResult r = RunScript("wait 1500\nclick 599 60\nwait 1000\nclick 240 250\nwait 500\nshot late.png\nwait 5000\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_FALSE(fs::exists(show_.path() / "late.png"));
}

TEST_F(MainMenuRun, ProgrammBeendenInTheMenuEndsAtOnce) {
  test::RunResult r = RunScript(
      "wait 1500\nclick 30 39\nwait 500\nclick 60 147\nwait 500\nclick 60 147\nwait 500\nshot late.png\nwait 5000\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(fs::exists(show_.path() / "late.png"));
  // No question beeped.
  EXPECT_EQ(ReadText(show_.path() / "tone.log"), "0.000 1000\n1000.000 0\n");
}

TEST_F(MainMenuRun, DamagedWorkingFilesEndWithTheRunTimeErrorReport) {
  struct Case {
    const char* what;
    Bytes index, modules;
    int code;
  } cases[] = {
      {"a count beyond the module file", CountFile(5), ModuleFile({"A", "B"}), 100},
      {"a count file without its count", Bytes{0, 0}, ModuleFile({"A"}), 100},
      {"a module file cut inside a record", CountFile(1), Bytes(900, 0), 100},
  };
  for (const Case& c : cases) {
    Write("Index.Dat", c.index);
    Write("0815.MOD", c.modules);
    test::RunResult r = RunScript("wait 300\nend\n");
    EXPECT_EQ(r.signal, 0) << c.what;
    EXPECT_EQ(r.exit_code, c.code) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.rfind("Runtime error " + std::to_string(c.code) + "\n", 0), 0u) << c.what << ": " << r.err;
  }
  // A missing count file next to a module file.
  fs::remove(show_.path() / "Index.Dat");
  test::RunResult r = RunScript("wait 300\nend\n");
  EXPECT_EQ(r.exit_code, 2) << r.err;
}

TEST_F(MainMenuRun, HandMadeModulesThatAreOddStillStart) {
  // A name of 255 characters, a negative count with a module file.
  Write("0815.MOD", ModuleFile({std::string(255, 'W'), "Blitz"}));
  Write("Index.Dat", CountFile(2));
  test::RunResult r = RunScript("wait 300\ndclick 210 115\nwait 300\nend\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Decoded(Read("Lampen.SST"), 1).Name, "Blitz");

  Write("Index.Dat", CountFile(-4));
  r = RunScript("wait 300\nclick 553 59\nwait 300\nclick 191 59\nwait 300\nend\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace

namespace {

TEST_F(MainMenuRun, DoubleClickingATileMakesItsModuleCurrent) {
  Write("0815.MOD", ModuleFile({"Eins", "Zwei", "Drei"}));
  Write("Index.Dat", CountFile(3));
  Write("Lampen.SST", {});
  // Tile 3 (slot 3: picture from x 295); a single click on tile 2 first.
  test::RunResult r = RunScript("wait 1500\nclick 210 115\nwait 600\ndclick 310 115\nwait 500\nend\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Bytes current = Read("Lampen.SST");
  EXPECT_EQ(Decoded(current, 1).Name, "Drei");
  EXPECT_EQ(Decoded(current, 1).Number, 3);
}

TEST_F(MainMenuRun, TheQuitQuestionAnsweredWithAKeyKeepsTheProgramRunning) {
  // Any key answers "Nein"; the program runs on and shoots its picture.
  test::RunResult r = RunScript("wait 1500\nclick 599 60\nwait 1000\nkey 'j'\nwait 1000\nshot late.png\nend\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(show_.path() / "late.png"));
  // The question's three beeps came after the first start's tone.
  const std::string tones = ReadText(show_.path() / "tone.log");
  EXPECT_EQ(std::count(tones.begin(), tones.end(), '\n'), 2 + 6) << tones;
}

}  // namespace
