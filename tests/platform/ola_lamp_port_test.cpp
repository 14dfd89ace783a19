// The DMX lamp port against a real, private olad.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backends/lampport/dmx_patch.h"
#include "backends/lampport/make_lamp_port.h"
#include "lamps/lamp_output.h"
#include "support/headless_fixture.h"
#include "support/ola_test_daemon.h"

namespace {

using Frame = std::vector<uint8_t>;
using test::DmxFor;

// The latest frame a listener got on the universe, once it is the expected
// one or the time is up. (olad answers a fetch of a universe without a
// port with its first frame only.)
std::optional<Frame> LatestUntil(test::OlaUniverseWatch& watch, unsigned universe, const Frame& expected,
                                 int timeout_ms) {
  std::optional<Frame> last;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  do {
    for (const auto& frame : watch.Frames())
      if (frame.universe == universe) last = frame.levels;
    if (last == expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < give_up);
  return last;
}

// olad hands the frame on asynchronously: wait until the universe shows it.
std::optional<Frame> FetchUntil(uint16_t rpc_port, const Frame& expected, int timeout_ms) {
  std::optional<Frame> last;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  do {
    last = test::OlaTestClient(rpc_port).Fetch(1);
    if (last == expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < give_up);
  return last;
}

std::unique_ptr<platform::LampPort> MakeOla(uint16_t rpc_port) {
  std::string error;
  auto port = platform::MakeLampPort("ola:1:" + std::to_string(rpc_port), error);
  EXPECT_TRUE(port) << error;
  return port;
}

class OlaLampPortTest : public ::testing::Test {
 protected:
  void SetUp() override { lamps::ResetLampOutput(); }
  void TearDown() override {
    platform::InstallLampPort(nullptr);
    lamps::ResetLampOutput();
  }
  test::TempDir dir_;  // no "LICHT.SUP": the port is written, no strip drawn
};

TEST_F(OlaLampPortTest, EachBitDrivesItsChannel) {
  test::OlaTestDaemon daemon;
  platform::InstallLampPort(MakeOla(daemon.rpc_port()));
  for (uint8_t byte : {uint8_t(0xA5), uint8_t(0x00), uint8_t(0xFF), uint8_t(0x01), uint8_t(0x80)}) {
    lamps::SetLamps(byte);
    EXPECT_EQ(FetchUntil(daemon.rpc_port(), DmxFor(byte), 3000), DmxFor(byte)) << "byte " << int(byte);
  }
}

TEST_F(OlaLampPortTest, LastFrameIsRepeatedWhileNothingChanges) {
  test::OlaTestDaemon daemon;
  platform::InstallLampPort(MakeOla(daemon.rpc_port()));
  lamps::SetLamps(0x81);
  ASSERT_EQ(FetchUntil(daemon.rpc_port(), DmxFor(0x81), 3000), DmxFor(0x81));

  // No write for 2.5 s: receivers that take silence for signal loss must
  // still see the frame at least once a second.
  auto frames = test::OlaTestClient(daemon.rpc_port()).Watch(1, 2500);
  ASSERT_GE(frames.size(), 2u);
  for (const Frame& frame : frames) EXPECT_EQ(frame, DmxFor(0x81));
}

TEST_F(OlaLampPortTest, TheUniverseShowsTheLampsFromTheStart) {
  test::OlaTestDaemon daemon;
  platform::InstallLampPort(MakeOla(daemon.rpc_port()));
  EXPECT_EQ(FetchUntil(daemon.rpc_port(), DmxFor(0x00), 3000), DmxFor(0x00));  // dark, not empty
}

TEST_F(OlaLampPortTest, LampsComeBackAfterTheDaemonRestartsAndTheUserIsToldBothTimes) {
  uint16_t rpc_port = test::FreeLoopbackPort();
  auto first = std::make_unique<test::OlaTestDaemon>(rpc_port);
  platform::InstallLampPort(MakeOla(rpc_port));
  lamps::SetLamps(0x01);
  ASSERT_EQ(FetchUntil(rpc_port, DmxFor(0x01), 3000), DmxFor(0x01));

  ::testing::internal::CaptureStderr();
  first.reset();
  lamps::SetLamps(0x3C);  // goes nowhere: the show goes on meanwhile
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  test::OlaTestDaemon second(rpc_port);
  EXPECT_EQ(FetchUntil(rpc_port, DmxFor(0x3C), 6000), DmxFor(0x3C));
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string where = "orvalux: ola: olad on localhost port " + std::to_string(rpc_port);
  EXPECT_EQ(said, where + " went away; trying again every second\n" + where +
                      " is back; the lamps follow the show again\n");
}

// Channel c of a 512-channel frame (from 1) at level v, the rest 0.
Frame Levels(std::initializer_list<std::pair<int, uint8_t>> set) {
  Frame frame(512, 0);
  for (const auto& [channel, level] : set) frame[size_t(channel - 1)] = level;
  return frame;
}

TEST_F(OlaLampPortTest, APatchDrivesEachOfItsUniversesFromTheStart) {
  test::OlaTestDaemon daemon;
  test::OlaUniverseWatch watch(daemon.rpc_port(), {2});  // universe 2 has no port, only a listener
  platform::DmxPatch patch;
  int line = 0;
  std::string reason;
  ASSERT_TRUE(platform::ParseDmxPatch("1 17 255 5\n1 2:1 200 10\n2 18 128\n3 2:512 9\n", 1, patch, line, reason));
  std::string error;
  platform::InstallLampPort(platform::MakeLampPort("ola:1:" + std::to_string(daemon.rpc_port()), error, &patch));
  ASSERT_TRUE(error.empty()) << error;

  EXPECT_EQ(FetchUntil(daemon.rpc_port(), Levels({{17, 5}}), 3000), Levels({{17, 5}})) << "the off levels";
  EXPECT_EQ(LatestUntil(watch, 2, Levels({{1, 10}}), 3000), Levels({{1, 10}}));
  const struct {
    uint8_t byte;
    Frame one, two;
  } steps[] = {
      {0x01, Levels({{17, 255}}), Levels({{1, 200}})},
      {0x06, Levels({{17, 5}, {18, 128}}), Levels({{1, 10}, {512, 9}})},
      {0x02, Levels({{17, 5}, {18, 128}}), Levels({{1, 10}})},
      {0xF8, Levels({{17, 5}}), Levels({{1, 10}})},  // unpatched lines change nothing
  };
  for (const auto& s : steps) {
    lamps::SetLamps(s.byte);
    EXPECT_EQ(FetchUntil(daemon.rpc_port(), s.one, 3000), s.one) << int(s.byte);
    EXPECT_EQ(LatestUntil(watch, 2, s.two, 3000), s.two) << int(s.byte);
  }

  // Each universe is repeated on its own while nothing changes.
  const size_t before = watch.Frames().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  const auto frames = watch.Frames();
  ASSERT_GE(frames.size() - before, 3u);
  for (size_t i = before; i < frames.size(); ++i) EXPECT_EQ(frames[i].levels, steps[3].two);
}

TEST_F(OlaLampPortTest, AUniverseTheDaemonLacksIsOneLine) {
  test::OlaTestDaemon daemon;
  platform::DmxPatch patch;
  int line = 0;
  std::string reason;
  ASSERT_TRUE(platform::ParseDmxPatch("1 1 255\n2 7:1 255\n3 7:2 255\n", 1, patch, line, reason));
  std::string error;
  ::testing::internal::CaptureStderr();
  auto port = platform::MakeLampPort("ola:1:" + std::to_string(daemon.rpc_port()), error, &patch);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(port) << error;
  EXPECT_EQ(said, "orvalux: ola: olad on localhost port " + std::to_string(daemon.rpc_port()) +
                      " has no universe 7 (no port is patched to it); its channels go nowhere until one is\n");
}

TEST(OlaLampPortStart, NoDaemonIsAStartError) {
  std::string error;
  uint16_t rpc_port = test::FreeLoopbackPort();
  auto port = platform::MakeLampPort("ola:1:" + std::to_string(rpc_port), error);
  EXPECT_FALSE(port);
  EXPECT_EQ(error.rfind("ola: ", 0), 0u) << error;
  EXPECT_NE(error.find(std::to_string(rpc_port)), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
