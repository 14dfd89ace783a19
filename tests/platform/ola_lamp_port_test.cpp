// The DMX lamp port against a real, private olad.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lamps/lamp_output.h"
#include "platform/lampport/make_lamp_port.h"
#include "support/headless_fixture.h"
#include "support/ola_test_daemon.h"

namespace {

using Frame = std::vector<uint8_t>;
using test::DmxFor;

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
