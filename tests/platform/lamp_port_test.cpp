// The lamp port seat: choosing a back end from --lamps, writing through the
// installed one, the lamp log, and the start errors.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/lamp_port.h"
#include "platform/logs.h"
#include "platform/timing.h"
#include "support/headless_fixture.h"

namespace {

class RecordingPort final : public platform::LampPort {
 public:
  explicit RecordingPort(std::vector<int>& writes) : writes_(writes) {}
  void Write(uint8_t byte) override { writes_.push_back(byte); }
  std::string Name() const override { return "recording"; }

 private:
  std::vector<int>& writes_;
};

class LampPortTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::CloseLogs();
    platform::InstallLampPort(nullptr);
  }
  test::TempDir dir_;
};

TEST_F(LampPortTest, WritesGoToTheInstalledPortAndTheLog) {
  test::StartHeadless("wait 10000");  // keeps the run alive past the delay
  std::vector<int> writes;
  platform::InstallLampPort(std::make_unique<RecordingPort>(writes));
  platform::OpenLampLog((dir_.path() / "lamps.log").string());

  EXPECT_EQ(platform::LastLampPortByte(), 0);
  platform::WriteLampPort(5);
  platform::DelayMs(1234);
  platform::WriteLampPort(255);
  platform::WriteLampPort(0);

  EXPECT_EQ(writes, (std::vector<int>{5, 255, 0}));
  EXPECT_EQ(platform::LastLampPortByte(), 0);
  std::ifstream log(dir_.path() / "lamps.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d+\.\d{3} 5)"))) << lines[0];
  EXPECT_EQ(lines[1].substr(0, 4), "1234") << lines[1];
  EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " 255");
}

TEST_F(LampPortTest, NoPortInstalledStillKeepsAndLogsTheByte) {
  platform::InstallLampPort(nullptr);
  platform::WriteLampPort(42);
  EXPECT_EQ(platform::LastLampPortByte(), 42);
}

TEST_F(LampPortTest, SimIsTheDevelopmentPort) {
  std::string error;
  auto port = platform::MakeLampPort("sim", error);
  ASSERT_TRUE(port) << error;
  EXPECT_EQ(port->Name(), "sim");
  platform::InstallLampPort(std::move(port));
  platform::WriteLampPort(0x81);
  EXPECT_EQ(platform::LastLampPortByte(), 0x81);
}

TEST(LampPortStart, BadSpecsAreOneLineErrorsNamingTheBackEnd) {
  struct Case {
    const char* backend;
    const char* prefix;
  };
  for (const Case& c : {Case{"", "lamps: "}, Case{"dmx", "lamps: "}, Case{"sim:1", "lamps: "},
                        Case{"SIM", "lamps: "}, Case{"ola:x", "ola: bad universe"},
                        Case{"ola:-1", "ola: bad universe"}, Case{"ola:1:0", "ola: bad RPC port"},
                        Case{"ola:1:65536", "ola: bad RPC port"}, Case{"ola:1:90x", "ola: bad RPC port"},
                        Case{"ola:1:", "ola: bad RPC port"}}) {
    std::string error;
    EXPECT_FALSE(platform::MakeLampPort(c.backend, error)) << c.backend;
    EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << c.backend << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.backend;
  }
}

// This machine has no parallel port it may use: the start fails clearly.
TEST(LampPortStart, ParallelPortMissingIsAStartError) {
  for (const char* backend : {"parport", "parport:/dev/parport7", "parport:nosuchport"}) {
    std::string error;
    auto port = platform::MakeLampPort(backend, error);
    if (port) GTEST_SKIP() << "a usable parallel port exists here: " << port->Name();
    EXPECT_EQ(error.rfind("parport: ", 0), 0u) << backend << " -> " << error;
    EXPECT_GT(error.size(), std::string("parport: ").size());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
