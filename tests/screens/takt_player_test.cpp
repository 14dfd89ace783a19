// The takt player run in-process: the beat and on part in the lamp log, what
// the fields and tapping do to them, the stopping click, measuring, a play
// across midnight, and the video variant's hand-over files.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/module.h"
#include "files/light_module.h"
#include "files/module_files.h"
#include "files/video_entry.h"
#include "lamps/lamp_output.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "platform/logs.h"
#include "platform/memory.h"
#include "platform/record_file.h"
#include "platform/surface.h"
#include "screens/light/takt_player.h"
#include "screens/screen_fixture.h"
#include "support/headless_fixture.h"
#include "ui/field.h"
#include "ui/image_store.h"

namespace {

namespace fs = std::filesystem;
using screens::TaktPlayer;
using test::light::LampWrite;

// With the window where it opens: the close button (100, 162)-(117, 180),
// the backward and forward icons (40 x 24 in the fixture) at (134, 265) and
// (191, 265), the value boxes of "Zeit: " (172, 220)-(212, 236), "An Zeit: "
// (326, 220)-(366, 236) and the play time (296, 324)-(384, 340).
const std::string kClose = "click 108 171\n";
const std::string kForward = "click 211 277\n";
const std::string kBackward = "click 154 277\n";
const char* kZeitBox = "190 228";
const char* kAnZeitBox = "345 228";
const char* kPlayTimeBox = "340 332";
std::string TypeInto(const char* box, const std::string& value, const char* click = "click") {
  return std::string(click) + " " + box + "\nwait 100\ntype \"" + value + "\"\nkey enter\nwait 100\n";
}
// The shipped "TAKT.PDM": "Abspielen" at (108, 180), "Takt" at (196, 180);
// row j of a drop-down is hit at y = 204 + 16j; a click lights the row, a
// second takes it.
std::string MenuEntry(int menu, int row) {
  const std::string x = menu == 1 ? "130" : "210";
  const std::string at = x + " " + std::to_string(204 + 16 * row);
  return "click " + x + " 190\nwait 300\nclick " + at + "\nwait 300\nclick " + at + "\nwait 300\n";
}

constexpr std::array<uint8_t, 12> kPatterns{1, 2, 4, 8, 16, 32, 64, 128, 3, 5, 9, 17};

files::LightModule Module() {
  files::LightModule m = files::NewLightModule();
  m.Name = "Takt";
  m.Pattern = kPatterns;
  return m;
}

// Beats as the lamp log shows them: the step's pattern, then 0 after the on
// part, steps taken from first_step on in the direction (+1 or -1). The
// first beat begins when the play starts, every later one on a hundredth.
void ExpectBeats(const std::vector<LampWrite>& log, size_t beats, int first_step, int direction, double first_ms,
                 double lit_ms, double beat_ms, const std::array<uint8_t, 12>& patterns = kPatterns) {
  ASSERT_GE(log.size(), 2 * beats);
  const double first_hundredth_ms = double(int(first_ms / 10) * 10);
  for (size_t k = 0; k < beats; ++k) {
    SCOPED_TRACE("beat " + std::to_string(k + 1));
    const int step = ((first_step - 1 + direction * int(k)) % 12 + 12) % 12;
    const double due_ms = first_hundredth_ms + double(k) * beat_ms;
    EXPECT_EQ(log[2 * k].byte, patterns[size_t(step)]);
    EXPECT_NEAR(log[2 * k].at_ms, k == 0 ? first_ms : due_ms, 0.05);
    EXPECT_EQ(log[2 * k + 1].byte, 0);
    EXPECT_NEAR(log[2 * k + 1].at_ms, due_ms + lit_ms, 0.05);
  }
}

// The mark of a step, by the colour of its lower half.
int MarkColour(int step) { return platform::Screen().Pixel(114 + 20 * step + 3, 306); }

class TaktPlayerTest : public test::light::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    test::CopyShipped({"TAKT.PDM"});
    test::light::StoreAsModuleOne(Module());
  }
  std::unique_ptr<TaktPlayer> Open(TaktPlayer::Variant variant = TaktPlayer::Variant::Plain) {
    auto player = std::make_unique<TaktPlayer>(variant);
    player->Init();
    return player;
  }
  std::unique_ptr<TaktPlayer> Run(const std::string& script, TaktPlayer::Variant variant = TaktPlayer::Variant::Plain) {
    test::StartHeadless("wait 100\n" + script);
    auto player = Open(variant);
    test::RunUntilScriptEnds(*player);
    return player;
  }
  void RestartLampLog() {
    platform::CloseLogs();
    fs::remove("lamps.log");
    platform::OpenLampLog("lamps.log");
  }
};

TEST_F(TaktPlayerTest, PlaysBackwardFromStepTwelveAndAClickStopsAtOnceThenReachesItsButton) {
  // Playing from 150 ms; beat 3 is lit from 1050 ms to 1150 ms, and the
  // click on the close button comes in its on part.
  test::StartHeadless("wait 100\n" + kBackward + "at 1100\n" + kClose + "wait 2000\n");
  lamps::SetLamps(0x81);
  auto player = Open();
  EXPECT_NO_THROW(player->RunEventLoop()) << "the player closed before the script ran out";

  EXPECT_EQ(player->QuitLoop, 1);
  const std::vector<LampWrite> log = LampLog();
  ASSERT_EQ(log.size(), 1u + 5u + 2u);  // the lamps set above, beats 1 to 3 up to the click, 0, put back
  ExpectBeats({log.begin() + 1, log.begin() + 5}, 2, 12, -1, 150.01, 100, 450);
  EXPECT_EQ(log[5].byte, kPatterns[9]);
  EXPECT_EQ(log[6].byte, 0);
  EXPECT_NEAR(log[6].at_ms, 1100, 0.05);
  EXPECT_EQ(log[7].byte, 0x81) << "the lamps found at the start";
  EXPECT_EQ(lamps::GetLamps(), 0x81);
  EXPECT_EQ(player->PlayTime, 95) << "measured from 150 ms to 1100 ms";
}

TEST_F(TaktPlayerTest, TheFieldsSetTheBeatAndOnlyTheOnPartIsKeptBelowIt) {
  struct Case {
    const char* what;
    std::string fields;
    int16_t an_zeit, takt_pause;
    double lit_ms, beat_ms;
  } cases[] = {
      {"an on part of 50 in a beat of 45", TypeInto(kAnZeitBox, "50"), 44, 45, 440, 450},
      {"a beat of 5 is not compared with the on part", TypeInto(kZeitBox, "5"), 10, 5, 100, 100},
      {"an on part of 0 ends at its first check", TypeInto(kAnZeitBox, "0"), 0, 45, 0, 450},
      {"a beat of 0 ends the pause at once", TypeInto(kZeitBox, "0"), 10, 0, 100, 100},
      {"a beat of 60.5 is rounded to the even 60", TypeInto(kZeitBox, "60.5"), 10, 60, 100, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestartLampLog();
    // The play starts at 1500 ms; the run ends just after the third on part.
    auto player = Run(c.fields + "at 1450\n" + kForward + "wait " + std::to_string(int(2 * c.beat_ms + c.lit_ms) + 5) +
                      "\nend\n");
    EXPECT_EQ(player->AnZeit, c.an_zeit);
    EXPECT_EQ(player->TaktPause, c.takt_pause);
    ExpectBeats(LampLog(), 3, 1, 1, 1500.01, c.lit_ms, c.beat_ms);
    platform::RemoveFrontEnd();
  }
}

TEST_F(TaktPlayerTest, AnOnPartCutToTheBeatIsShownInItsBox) {
  Run(TypeInto(kAnZeitBox, "50") + "end\n");
  const std::vector<uint8_t> shown = test::light::Pixels(322, 216, 370, 240);
  ui::ShowNumber(250, 224, 0, 11, 0, 7, "An Zeit: ", 50, 4);
  EXPECT_NE(test::light::Pixels(322, 216, 370, 240), shown);
  ui::ShowNumber(250, 224, 0, 11, 0, 7, "An Zeit: ", 44, 4);
  EXPECT_EQ(test::light::Pixels(322, 216, 370, 240), shown);
}

TEST_F(TaktPlayerTest, TappingTakesTheMeanOfElevenGapsBetweenTwelveKeyCodes) {
  struct Case {
    const char* what;
    const char* key;
    int keys, gap_ms;
    int16_t takt_pause, an_zeit;
  } cases[] = {
      {"twelve keys 0.5 s apart", "'x'", 12, 500, 50, 10},
      {"twelve keys 50 ms apart cut the on part", "space", 12, 50, 5, 4},
      {"an arrow key gives two codes, so six of them are twelve taps", "up", 6, 500, 23, 10},  // 250 / 11
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string taps;
    for (int k = 0; k < c.keys; ++k) taps += "at " + std::to_string(2000 + k * c.gap_ms) + "\nkey " + c.key + "\n";
    auto player = Run(MenuEntry(2, 1) + taps + "wait 300\nend\n");
    EXPECT_EQ(player->TaktPause, c.takt_pause);
    EXPECT_EQ(player->AnZeit, c.an_zeit);
    for (int s = 1; s <= 12; ++s) EXPECT_EQ(MarkColour(s), 8) << "mark " << s;
    platform::RemoveFrontEnd();
  }
  EXPECT_TRUE(LampLog().empty()) << "tapping lights no lamp";
}

TEST_F(TaktPlayerTest, WhileTappingTheMarkOfTheLastTapIsLit) {
  Run(MenuEntry(2, 1) + "at 2000\nkey 'a'\nat 2500\nkey 'b'\nat 3000\nkey 'c'\nwait 100\nend\n");
  EXPECT_EQ(MarkColour(1), 8);
  EXPECT_EQ(MarkColour(2), 8);
  EXPECT_EQ(MarkColour(3), 12);
  EXPECT_EQ(MarkColour(4), 8);
}

TEST_F(TaktPlayerTest, WithMeasuringSwitchedOffAStopKeepsTheTypedPlayTime) {
  // A single click on the play-time box does nothing: it takes a double
  // click. The keys typed after it go nowhere.
  auto player = Run("click " + std::string(kPlayTimeBox) + "\nwait 100\ntype \"99\"\nkey enter\nwait 600\n" +
                    TypeInto(kPlayTimeBox, "1234", "dclick") + MenuEntry(2, 2) + kForward + "wait 1000\n" +
                    "click 250 290\nwait 300\nend\n");
  EXPECT_EQ(player->MeasureFlag, 0);
  EXPECT_EQ(player->PlayTime, 1234);
  ASSERT_FALSE(LampLog().empty());
  EXPECT_EQ(LampLog().back().byte, 0) << "played, stopped and put back";
}

// The headless front end with the time of day one second before midnight.
class OneSecondBeforeMidnight final : public platform::FrontEnd {
 public:
  explicit OneSecondBeforeMidnight(std::unique_ptr<platform::FrontEnd> inner) : inner_(std::move(inner)) {}
  uint64_t NowUs() override { return inner_->NowUs(); }
  bool Realtime() const override { return inner_->Realtime(); }
  void Pump() override { inner_->Pump(); }
  void SleepUntilUs(uint64_t t_us) override { inner_->SleepUntilUs(t_us); }
  void AdvanceUs(uint64_t us) override { inner_->AdvanceUs(us); }
  void WaitForInput(uint64_t wake_at_us) override { inner_->WaitForInput(wake_at_us); }
  void Present(bool force) override { inner_->Present(force); }
  void Tone(int hz) override { inner_->Tone(hz); }
  int32_t ClockAtStartCs() const override { return 24 * 360000 - 100; }

 private:
  std::unique_ptr<platform::FrontEnd> inner_;
};

TEST_F(TaktPlayerTest, APlayAcrossMidnightKeepsItsBeatAndMeasuresItsTime) {
  platform::headless::Script script;
  std::string error;
  ASSERT_TRUE(platform::headless::ParseScript("wait 100\n" + kForward + "at 2230\nclick 250 290\nwait 300\nend\n",
                                              fs::current_path().string(), script, error))
      << error;
  platform::InstallFrontEnd(
      std::make_unique<OneSecondBeforeMidnight>(platform::headless::MakeHeadlessFrontEnd(std::move(script), {})));
  std::string message;
  ASSERT_TRUE(platform::LoadFonts(message)) << message;
  ui::CloseImageStore();
  ui::InitImageStore();
  platform::EnterGraphics();
  auto player = Open();
  test::RunUntilScriptEnds(*player);

  // The clock turns 0 at 1000 ms, in the pause of beat 2.
  ExpectBeats(LampLog(), 5, 1, 1, 150.01, 100, 450);
  EXPECT_EQ(player->PlayTime, 208) << "from 150 ms to 2230 ms";
}

// The video recorder's hand-over: record 0 of "NoName.Vid" holds the entry,
// record 1 of "Lampen.SST" the current module.
class TaktPlayerVideoTest : public TaktPlayerTest {
 protected:
  void SetUp() override {
    TaktPlayerTest::SetUp();
    entry_.Name = "Lauf";
    entry_.Number = 3;
    entry_.AnZeit = 65536 + 20;  // only the low 16 bits count
    entry_.TaktPause = 30;
    entry_.PlayTime = 3000;
    for (int s = 0; s < 12; ++s) {
      entry_.Pattern[size_t(s)] = uint8_t(10 + s);
      entry_.OnTime[size_t(s)] = uint16_t(100 + s);
      entry_.OffTime[size_t(s)] = uint16_t(200 + s);
    }
    files::VideoEntry other = entry_;
    other.Name = "Anderer";
    platform::WriteRecordAt("NoName.Vid", 0, files::EncodeVideoEntry(entry_), true);
    platform::WriteRecordAt("NoName.Vid", 1, files::EncodeVideoEntry(other), false);
    list_record_1_ = Record("NoName.Vid", 1, files::kVideoEntryBytes);
    current_ = Record(files::kCurrentModuleFile, 1, files::kLightModuleBytes);
  }
  static std::vector<uint8_t> Record(const std::string& name, int record, uint32_t size) {
    std::vector<uint8_t> bytes(size);
    platform::ReadRecordAt(name, record, bytes);
    return bytes;
  }
  static files::VideoEntry HandedBack() {
    const std::vector<uint8_t> bytes = Record("NoName.Vid", 0, files::kVideoEntryBytes);
    return files::DecodeVideoEntry(std::span<const uint8_t, files::kVideoEntryBytes>(bytes.data(), bytes.size()));
  }

  files::VideoEntry entry_;
  std::vector<uint8_t> list_record_1_, current_;
};

TEST_F(TaktPlayerVideoTest, PlaysTheEntrysStepsInItsBeatAndHandsBackTheNewTiming) {
  test::StartHeadless("wait 100\n" + kForward + "at 1000\nclick 250 290\nwait 300\n" + TypeInto(kZeitBox, "40") +
                      kClose + "wait 500\n");
  auto player = Open(TaktPlayer::Variant::Video);
  EXPECT_EQ(player->AnZeit, 20);
  EXPECT_EQ(player->TaktPause, 30);
  EXPECT_EQ(player->PlayTime, 3000);
  EXPECT_EQ(player->MeasureFlag, 0);
  // While it runs, the current module is parked and plays the entry's steps.
  EXPECT_EQ(Record(files::kCurrentModuleFile, 0, files::kLightModuleBytes), current_);
  const files::LightModule playing = test::light::ModuleRecordOf(files::kCurrentModuleFile);
  EXPECT_EQ(playing.Name, "Takt");
  EXPECT_EQ(playing.Pattern, entry_.Pattern);
  EXPECT_EQ(playing.OnTime, entry_.OnTime);
  EXPECT_EQ(playing.OffTime, entry_.OffTime);
  EXPECT_NO_THROW(player->RunEventLoop());

  std::array<uint8_t, 12> patterns{};
  for (int s = 0; s < 12; ++s) patterns[size_t(s)] = uint8_t(10 + s);
  ExpectBeats(LampLog(), 3, 1, 1, 150.01, 200, 300, patterns);

  files::VideoEntry expected = entry_;
  expected.AnZeit = 20;
  expected.TaktPause = 40;
  EXPECT_EQ(files::EncodeVideoEntry(HandedBack()), files::EncodeVideoEntry(expected))
      << "the new beat, the on part as played, the play time not measured; the steps as they were";
  EXPECT_EQ(Record("NoName.Vid", 1, files::kVideoEntryBytes), list_record_1_);
  EXPECT_EQ(Record(files::kCurrentModuleFile, 1, files::kLightModuleBytes), current_) << "the current module is back";
}

TEST_F(TaktPlayerVideoTest, MeasuringSwitchedOnMeasuresTheEntrysPlayTime) {
  test::StartHeadless("wait 100\n" + MenuEntry(2, 2) + kForward + "at 2873\nclick 250 290\nwait 300\n" + kClose +
                      "wait 500\n");
  auto player = Open(TaktPlayer::Variant::Video);
  EXPECT_NO_THROW(player->RunEventLoop());
  EXPECT_EQ(HandedBack().PlayTime, 167) << "from 1200 ms to 2873 ms";
}

TEST_F(TaktPlayerVideoTest, AWindowRefusedForLackOfMemoryChangesNoFile) {
  const std::vector<uint8_t> list = test::ReadFile("NoName.Vid");
  const std::vector<uint8_t> current = test::ReadFile(files::kCurrentModuleFile);
  // The box answers a key once its beep is over.
  test::StartHeadless("at 1000\nkey enter\nwait 500\nend\n");
  ui::CloseImageStore();
  platform::ConfigureMemory({.heap_bytes = 40000, .extended_available_kb = 0});
  ui::InitImageStore();
  auto player = Open(TaktPlayer::Variant::Video);
  EXPECT_TRUE(player->WindowRefused);
  EXPECT_EQ(test::ReadFile("NoName.Vid"), list);
  EXPECT_EQ(test::ReadFile(files::kCurrentModuleFile), current);
}

}  // namespace
