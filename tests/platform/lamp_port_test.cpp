// The lamp port seat: choosing a back end from --lamps, writing through the
// installed one, the lamp log, and the start errors.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <regex>

#include "backends/lampport/make_lamp_port.h"
#include "backends/lampport/parport_lamp_port.h"
#include "platform/logs.h"
#include "platform/timing.h"
#include "support/headless_fixture.h"

namespace {

// Ownership of the port moves into InstallLampPort, so the test could not ask it for its bytes
// later. It therefore appends to a vector that the test owns and refers to it without a copy; the
// vector has to outlive every write.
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
  // The logs and the installed port are shared by the whole process, so they are put back after
  // each test. The log is closed here while dir_, which holds its file, still exists.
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
  // The log is still open, as CloseLogs runs only in TearDown, so each line must have reached the
  // file when it was written.
  std::ifstream log(dir_.path() / "lamps.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  // The closing 0 is logged like any other byte.
  ASSERT_EQ(lines.size(), 3u);
  // A line is the time in milliseconds with three decimals, a space, and the byte in decimal.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d+\.\d{3} 5)"))) << lines[0];
  // Only the four leading digits are compared, which leaves the fraction free.
  EXPECT_EQ(lines[1].substr(0, 4), "1234") << lines[1];
  EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " 255");
}

TEST_F(LampPortTest, NoPortInstalledStillKeepsAndLogsTheByte) {
  platform::InstallLampPort(nullptr);
  // This test opens no log, so the byte has to be kept with neither a port nor a log to take it.
  platform::WriteLampPort(42);
  EXPECT_EQ(platform::LastLampPortByte(), 42);
}

TEST_F(LampPortTest, SimIsTheDevelopmentPort) {
  std::string error;
  auto port = platform::MakeLampPort("sim", error);
  ASSERT_TRUE(port) << error;
  // Checked before the move below, which leaves port null.
  EXPECT_EQ(port->Name(), "sim");
  platform::InstallLampPort(std::move(port));
  // 0x81 has the top bit set: handled as a signed byte it would come back as -127 instead of 129.
  platform::WriteLampPort(0x81);
  EXPECT_EQ(platform::LastLampPortByte(), 0x81);
}

TEST(LampPortStart, BadSpecsAreOneLineErrorsBeforeAnythingStarts) {
  struct Case {
    const char* backend;
    const char* reason;
  };
  // Names are case-sensitive, and sim takes no argument. An RPC port must be a whole number from 1
  // up to 65535, so 0, 65536, trailing letters and an empty field all fail. A parallel port needs
  // digits after 0x or after parport.
  for (const Case& c : {Case{"", "is not a lamp port"}, Case{"dmx", "is not a lamp port"},
                        Case{"sim:1", "is not a lamp port"}, Case{"SIM", "is not a lamp port"},
                        Case{"ola:x", "bad universe"}, Case{"ola:-1", "bad universe"},
                        Case{"ola:1:0", "bad RPC port"}, Case{"ola:1:65536", "bad RPC port"},
                        Case{"ola:1:90x", "bad RPC port"}, Case{"ola:1:", "bad RPC port"},
                        Case{"parport:lpt1", "is not a parallel port"}, Case{"parport:0x", "is not a parallel port"},
                        Case{"parport:parport", "is not a parallel port"}}) {
    std::string reason, error;
    EXPECT_FALSE(platform::CheckLampPortChoice(c.backend, reason)) << c.backend;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.backend << " -> " << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << c.backend;
    EXPECT_FALSE(platform::MakeLampPort(c.backend, error)) << c.backend;
    // The check and the maker must tell the same story: MakeLampPort reports the reason from
    // CheckLampPortChoice with "lamps: " in front. A change of wording in one has to reach the
    // other.
    EXPECT_EQ(error, "lamps: " + reason);
  }
  std::string reason;
  // Passing the check does not promise that the port opens. Well-formed parport choices can still
  // fail in MakeLampPort, as ParallelPortMissingIsAStartError shows.
  for (const char* good : {"sim", "parport", "parport:/dev/parport0", "parport:parport1", "parport:0x378", "ola",
                           "ola:0", "ola:2:9010"})
    EXPECT_TRUE(platform::CheckLampPortChoice(good, reason)) << good << ": " << reason;
}

TEST(ParportNames, TheFormsAUserWritesFindTheListedPort) {
  // wanted is what the user typed; name, filename and base describe one listed port.
  struct Case {
    const char* wanted;
    const char* name;
    const char* filename;
    unsigned long base;
    bool matches;
  } cases[] = {
      // ppdev loaded: the library lists parport0 with its device file.
      {"/dev/parport0", "parport0", "/dev/parport0", 0x378, true},
      {"parport0", "parport0", "/dev/parport0", 0x378, true},
      {"0x378", "parport0", "/dev/parport0", 0x378, true},
      {"0X0378", "parport0", "/dev/parport0", 0x378, true},
      {"parport1", "parport0", "/dev/parport0", 0x378, false},
      {"/dev/parport1", "parport0", "/dev/parport0", 0x378, false},
      {"0x278", "parport0", "/dev/parport0", 0x378, false},
      // No driver: the legacy addresses through /dev/port.
      {"0x378", "0x378", "/dev/port", 0x378, true},
      {"parport0", "0x378", "/dev/port", 0x378, false},
      {"/dev/port", "0x378", "/dev/port", 0x378, false},
      {"/dev/parport0", "0x378", nullptr, 0x378, false},
  };
  // An address is compared as a number, so 0X0378 equals 0x378 whatever the case or leading zeros.
  // The legacy port does not answer to parport0, although its address is the same, nor to
  // /dev/port, which is not the name of one port. A listed port may have no file at all, so
  // filename can be null.
  for (const Case& c : cases)
    EXPECT_EQ(platform::ParportMatches(c.wanted, c.name, c.filename, c.base), c.matches)
        << c.wanted << " against " << c.name;
}

TEST(ParportNames, AnOpenFailureSaysWhetherThePortIsMissingOrOutOfReach) {
  // The error number picks the wording: ENOENT and ENXIO mean missing, EACCES and EPERM no access,
  // EBUSY in use, and EIO gets the general "cannot open" line. An empty device_file stands for
  // direct port I/O.
  struct Case {
    const char* device_file;
    int open_errno;
    const char* starts;
    const char* names;  // what was tried
  } cases[] = {
      {"/dev/parport0", ENOENT, "parport: no such port parport0: ", "/dev/parport0"},
      {"/dev/parport0", ENXIO, "parport: no such port parport0: ", "/dev/parport0"},
      {"/dev/port", ENOENT, "parport: no such port parport0: ", "/dev/port"},
      {"/dev/parport0", EACCES, "parport: no access to parport0: ", "/dev/parport0 is not writable"},
      {"/dev/port", EACCES, "parport: no access to parport0: ", "/dev/port needs root"},
      {"", EPERM, "parport: no access to parport0: ", "direct port I/O"},
      {"/dev/parport0", EBUSY, "parport: parport0 is in use: ", "/dev/parport0"},
      {"/dev/parport0", EIO, "parport: cannot open parport0 through /dev/parport0: ", "/dev/parport0"},
  };
  for (const Case& c : cases) {
    const std::string line = platform::ParportOpenFailure("parport0", c.device_file, c.open_errno);
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(line.rfind(c.starts, 0), 0u) << line;
    EXPECT_NE(line.find(c.names), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

// This machine has no parallel port it may use: the start fails clearly.
TEST(LampPortStart, ParallelPortMissingIsAStartError) {
  for (const char* backend : {"parport", "parport:/dev/parport7", "parport:parport7", "parport:0x3bc"}) {
    std::string error;
    auto port = platform::MakeLampPort(backend, error);
    // The skip leaves the whole test, so the back ends after this one are not tried.
    if (port) GTEST_SKIP() << "a usable parallel port exists here: " << port->Name();
    // These choices are spelled correctly and fail only on opening, so the line starts with
    // "parport: " and not with "lamps: ".
    EXPECT_EQ(error.rfind("parport: ", 0), 0u) << backend << " -> " << error;
    // Which of the three reasons applies depends on the machine and the user's rights.
    const bool told = error.find("no such port") != std::string::npos || error.find("no access") != std::string::npos ||
                      error.find("no parallel port") != std::string::npos;
    EXPECT_TRUE(told) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
