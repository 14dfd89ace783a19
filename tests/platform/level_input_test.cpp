// The level input: back ends chosen by --level, readings from an audio file
// in virtual time, the joystick axis, the modelled cost of a reading.

#include <gtest/gtest.h>
#include <linux/joystick.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <algorithm>
#include <thread>

#include "backends/level/joystick_level.h"
#include "backends/level/make_level_input.h"
#include "platform/timing.h"
#include "support/headless_fixture.h"
#include "support/sound_files.h"

namespace {

// A float WAV at 1000 Hz, so that frame n plays at n ms.
void WriteWav(const std::string& path, int channels, const std::vector<float>& interleaved) {
  test::sound::WriteWav(path, channels, interleaved, 1000);
}

// EXPECT only records the failure, since ASSERT cannot be used in a function that returns a value.
// On an error the null pointer still goes back to the caller.
std::unique_ptr<platform::LevelInput> Make(const std::string& backend, double gain = 1.0) {
  std::string error;
  auto input = platform::MakeLevelInput(backend, gain, error);
  EXPECT_TRUE(input) << backend << ": " << error;
  return input;
}

class LevelTest : public ::testing::Test {
 protected:
  // The script only keeps the run going while virtual time passes.
  void SetUp() override { test::StartHeadless("wait 100000"); }
  // The installed input is shared by the whole process and would otherwise carry over into the
  // next test.
  void TearDown() override { platform::InstallLevelInput(nullptr); }
  // The tests write and open their files by bare name, which relies on TempDir making its
  // directory the current one.
  test::TempDir dir_;
};

TEST_F(LevelTest, NothingConnectedReadsSaturated) {
  platform::InstallLevelInput(nullptr);
  EXPECT_EQ(platform::ReadLevel(), 255);
  platform::InstallLevelInput(Make("none"));
  EXPECT_EQ(platform::ReadLevel(), 255);
}

TEST_F(LevelTest, EachReadingCostsOneGamePortRead) {
  platform::InstallLevelInput(Make("none"));
  double before = platform::ElapsedMs();
  for (int i = 0; i < 5000; ++i) platform::ReadLevel();
  // Time passes only because ReadLevel charges the virtual clock for each call. EXPECT_DOUBLE_EQ
  // allows four units in the last place, so 5000 small steps must not pile up rounding error.
  EXPECT_DOUBLE_EQ(platform::ElapsedMs() - before, 5000 * platform::kGamePortReadCostUs / 1000.0);
}

TEST_F(LevelTest, WavIsMixedToMonoAndFollowsTheClock) {
  // frame: left, right -> mono
  WriteWav("music.wav", 2,
           {1.0f, 1.0f,     // 1.0   -> 255
            -1.0f, -1.0f,   // -1.0  -> 1
            0.5f, -0.5f,    // 0     -> 128
            0.5f, 0.5f,     // 0.5   -> 191.5, halves to even 192
            1.0f, 0.0f,     // 0.5
            -0.25f, -0.25f  // -0.25 -> 96.25 -> 96
           });
  platform::InstallLevelInput(Make("wav:music.wav"));
  // The level is 128 + 127 * sample, rounded with halves to even. That maps -1.0 to 1 and 1.0 to
  // 255, so a sample never gives 0.
  const int expected[] = {255, 1, 128, 192, 192, 96};
  // Each reading also moves the clock a little, but far less than a millisecond in all, so reading
  // n still falls inside frame n.
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(platform::ReadLevel(), expected[n]) << "at " << n << " ms";
    platform::DelayMs(1);
  }
  // The six frames cover 0 to 5 ms and the clock is now past 6. The file does not loop.
  EXPECT_EQ(platform::ReadLevel(), 128) << "past the end reads silence";
  platform::DelayMs(60000);
  EXPECT_EQ(platform::ReadLevel(), 128);
}

TEST_F(LevelTest, GainScalesAndClampsTheSample) {
  WriteWav("quiet.wav", 1, {0.25f, -0.25f, 0.0f});
  struct Case {
    double gain;
    int levels[3];
  };
  // Gain is applied first, then the sample is clamped to -1..1, then scaled. At gain 2, -0.25
  // becomes -0.5, which gives 64.5 and rounds to the even 64. At gain 8, 0.25 becomes 2.0, is cut
  // to 1.0 and reads 255.
  for (const Case& c : {Case{1.0, {160, 96, 128}}, Case{2.0, {192, 64, 128}}, Case{8.0, {255, 1, 128}},
                        Case{0.0, {128, 128, 128}}}) {
    // The frame follows the clock, and the case before ended at 3 ms, past the last frame. Without
    // a restart the next case would read nothing but 128.
    test::StartHeadless("wait 100000");  // back to 0 ms
    auto input = Make("wav:quiet.wav", c.gain);
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(input->Read(), c.levels[n]) << "gain " << c.gain << " frame " << n;
      platform::DelayMs(1);
    }
  }
}

TEST_F(LevelTest, EmptyWavReadsSilence) {
  WriteWav("empty.wav", 1, {});
  // With no frames at all, even the reading at 0 ms is past the end.
  EXPECT_EQ(Make("wav:empty.wav")->Read(), 128);
}

TEST_F(LevelTest, JoystickFollowsTheFirstAxis) {
  // A joystick device delivers js_event records; a file of them stands in.
  auto event = [](uint8_t type, uint8_t number, int16_t value) {
    js_event e{};
    e.type = type;
    e.number = number;
    e.value = value;
    return e;
  };
  // A joystick driver reports the starting positions with JS_EVENT_INIT added to the type. The
  // flag has to be masked off, or the first position of axis 0 would be missed.
  std::vector<js_event> events = {event(JS_EVENT_AXIS | JS_EVENT_INIT, 0, -32767),
                                  event(JS_EVENT_AXIS | JS_EVENT_INIT, 1, 32767),
                                  event(JS_EVENT_BUTTON, 0, 1), event(JS_EVENT_AXIS, 1, -32767)};
  auto write = [&](const char* name) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(events.data()), std::streamsize(events.size() * sizeof(js_event)));
  };
  write("js-low");
  EXPECT_EQ(Make("joystick:js-low")->Read(), 1) << "the second axis and the buttons do not count";

  events.push_back(event(JS_EVENT_AXIS, 0, 32767));
  write("js-high");
  auto input = Make("joystick:js-high");
  // One reading takes in all waiting events and the latest for axis 0 wins: -32767 comes first in
  // the file, 32767 last.
  EXPECT_EQ(input->Read(), 255);
  EXPECT_EQ(input->Read(), 255) << "no new event keeps the last position";

  // The same scale as for samples: -16384 gives 128 - 63.5, just under 64.5, and so 64. -32768 is
  // one step beyond the symmetric range and still gives 1.
  for (auto [axis, level] : {std::pair{-32768, 1}, {-32767, 1}, {0, 128}, {32767, 255}, {-16384, 64}})
    EXPECT_EQ(platform::AxisToLevel(axis), level) << axis;
}

// A level source that plays back a list of readings, the last one for ever.
class Readings final : public platform::LevelInput {
 public:
  explicit Readings(std::vector<uint8_t> levels) : levels_(std::move(levels)) {}
  // next_ keeps growing while the index stops at the last entry. The list must not be empty,
  // because size() - 1 would then wrap round.
  uint8_t Read() override { return levels_[std::min(next_++, levels_.size() - 1)]; }
  std::string Name() const override { return "readings"; }

 private:
  std::vector<uint8_t> levels_;
  size_t next_ = 0;
};

// The modelled microseconds one call takes.
long CostUs(const std::function<void()>& call) {
  const double before = platform::ElapsedMs();
  call();
  // Rounded to whole microseconds so that the callers can compare exactly despite floating-point
  // noise.
  return std::lround((platform::ElapsedMs() - before) * 1000.0);
}

TEST_F(LevelTest, AGamePortReadingIsTheCountOfReadsWhileThePulseRuns) {
  // A call first waits for a pulse that is still running, then counts reads until the axis bit
  // drops or the limit of 255 is reached. From 250 there is room for 5 reads. From 255 one read
  // still happens before the limit is tested, so the result is 256. A bit that never drops costs
  // the full 255 in the wait and again in the count.
  struct Case {
    const char* what;
    std::vector<uint8_t> levels;
    uint8_t axis_bit;
    int16_t start;
    int expected;
    long cost_us;  // reads: the wait for a running pulse, then the count
  } cases[] = {
      {"a pulse of 128 reads", {128}, 0, 0, 128, 1 + 128},
      {"the shortest pulse", {1}, 0, 0, 1, 1 + 1},
      {"the count starts where it is told", {128}, 0, 250, 255, 1 + 5},
      {"a start at the limit still reads once", {128}, 0, 255, 256, 1 + 1},
      {"an unwired axis saturates", {128}, 1, 0, 255, 255 + 255},
      {"a button bit never drops either", {128}, 4, 0, 255, 255 + 255},
      {"no bit at all: one read each way", {128}, 8, 0, 1, 1 + 1},
  };
  for (const Case& c : cases) {
    platform::InstallLevelInput(std::make_unique<Readings>(c.levels));
    int16_t got = 0;
    // This expectation must come first: the timed call is also what fills got.
    EXPECT_EQ(CostUs([&] { got = platform::ReadGamePort(c.axis_bit, c.start); }), c.cost_us) << c.what;
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST_F(LevelTest, NothingConnectedSaturatesAfterAtMostTwiceTheLimit) {
  platform::InstallLevelInput(Make("none"));
  // No pulse is running yet, so the wait is over after one read.
  EXPECT_EQ(CostUs([] { EXPECT_EQ(platform::ReadGamePort(0, 0), 255); }), 1 + 255);
  // The pulse never ended: every later reading first waits the limit out.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(CostUs([] { EXPECT_EQ(platform::ReadGamePort(0, 0), 255); }), 255 + 255);
  // The 255 pulse outlasts the first count and is still running, so the second call waits 255
  // reads before it counts 40. A pulse of 40 ends within its count, and the third call waits only
  // one read.
  platform::InstallLevelInput(std::make_unique<Readings>(std::vector<uint8_t>{255, 40, 40}));
  platform::ReadGamePort(0, 0);
  EXPECT_EQ(CostUs([] { EXPECT_EQ(platform::ReadGamePort(0, 0), 40); }), 255 + 40);
  EXPECT_EQ(CostUs([] { EXPECT_EQ(platform::ReadGamePort(0, 0), 40); }), 1 + 40) << "that pulse ended";
}

TEST_F(LevelTest, AGamePortReadingIsNeverZero) {
  platform::InstallLevelInput(std::make_unique<Readings>(std::vector<uint8_t>{0}));
  // The read that finds the pulse over is counted too, so even level 0 gives 1.
  EXPECT_EQ(platform::ReadGamePort(0, 0), 1);
}

TEST(LevelStart, BadSpecsAreOneLineErrorsNamingTheBackEnd) {
  struct Case {
    const char* backend;
    const char* prefix;
  };
  // A choice that cannot be understood, such as wav without a file name, is reported as "level: ".
  // Once a back end has a path to try, the error carries that back end's own name.
  for (const Case& c : {Case{"", "level: "}, Case{"mic", "level: "}, Case{"none:1", "level: "},
                        Case{"wav", "level: "}, Case{"wav:", "level: "},
                        Case{"wav:/nonexistent/music.wav", "wav: cannot open /nonexistent/music.wav: No such file or directory"},
                        Case{"joystick:/nonexistent/js0", "joystick: /nonexistent/js0: "}}) {
    std::string error;
    EXPECT_FALSE(platform::MakeLevelInput(c.backend, 1.0, error)) << c.backend;
    EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << c.backend << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.backend;
  }
}

TEST(LevelStart, NotAnAudioFileIsAStartError) {
  test::TempDir dir;
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is opened below.
  std::ofstream("notes.wav") << "not a sound file";
  std::string error;
  EXPECT_FALSE(platform::MakeLevelInput("wav:notes.wav", 1.0, error));
  EXPECT_EQ(error, "wav: notes.wav is not a sound file of a format libsndfile reads");
}

// SDL's disk driver captures from a raw file in real time: the reading is
// the most recent sample, and a missing device is a start error.
TEST(LevelAudioCapture, ReadsTheMostRecentCapturedSample) {
  test::TempDir dir;
  // All samples are equal, so it does not matter which one is the latest: 0.5 reads 192.
  std::vector<float> half(44100 * 5, 0.5f);
  std::ofstream("capture.raw", std::ios::binary)
      .write(reinterpret_cast<const char*>(half.data()), std::streamsize(half.size() * sizeof(float)));
  // SDL looks at these variables when audio is opened, so they must be set before MakeLevelInput.
  // The destructor removes them even when ASSERT_TRUE leaves the test early.
  struct DiskDriver {
    explicit DiskDriver(const std::string& input) {
      setenv("SDL_AUDIODRIVER", "disk", 1);
      setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
    }
    ~DiskDriver() {
      unsetenv("SDL_AUDIODRIVER");
      unsetenv("SDL_DISKAUDIOFILEIN");
    }
  } disk_driver((dir.path() / "capture.raw").string());

  std::string error;
  auto input = platform::MakeLevelInput("audio", 1.0, error);
  ASSERT_TRUE(input) << error;
  int level = input->Read();
  // Capture runs in real time and reads as silence, 128, until the first samples arrive. The loop
  // gives it up to 200 * 10 ms, two seconds.
  for (int i = 0; i < 200 && level == 128; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    level = input->Read();
  }
  EXPECT_EQ(level, 192);

  // Closes the first capture before another one is tried.
  input.reset();
  EXPECT_FALSE(platform::MakeLevelInput("audio:no such capture device", 1.0, error));
  EXPECT_EQ(error.rfind("audio: no such capture device: ", 0), 0u) << error;
}

}  // namespace
