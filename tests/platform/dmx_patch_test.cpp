// The DMX patch: its rows, its faults, the frames it makes of a lamp byte,
// and the patch file as the program reads it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/lampport/dmx_patch.h"
#include "backends/lampport/dmx_patch_file.h"
#include "support/headless_fixture.h"

namespace {

using platform::DmxPatch;
using platform::DmxPatchRow;

// Compares rows for the tests only. Used inside EXPECT_TRUE, since EXPECT_EQ does its comparing
// within GoogleTest, where an operator from this unnamed namespace is not found.
bool operator==(const DmxPatchRow& a, const DmxPatchRow& b) {
  return a.line == b.line && a.universe == b.universe && a.channel == b.channel && a.on == b.on && a.off == b.off;
}

// Parses text that must be good. Rows that name no universe fall into 7, the default handed over
// here.
DmxPatch Parse(const std::string& text) {
  DmxPatch patch;
  int line = -1;
  std::string reason;
  EXPECT_TRUE(platform::ParseDmxPatch(text, 7, patch, line, reason)) << text << ": " << reason;
  return patch;
}

TEST(DmxPatch, GoodRows) {
  // Beside plain rows these cover tabs and repeated blanks, a comment behind a row, a closing
  // carriage return, and 4294967295, the largest universe that fits 32 bits.
  const struct {
    const char* text;
    DmxPatchRow row;
  } cases[] = {
      {"1 17 255", {1, 7, 17, 255, 0}},  // the --lamps universe, off 0
      {"2 2:1 200 10", {2, 2, 1, 200, 10}},
      {"8 512 0 255", {8, 7, 512, 0, 255}},  // dark when on: a lamp that is lit by default
      {"  3\t0:1   1  # a comment after the row", {3, 0, 1, 1, 0}},
      {"4 4294967295:9 9 9\r", {4, 4294967295u, 9, 9, 9}},
  };
  for (const auto& c : cases) {
    const DmxPatch patch = Parse(c.text);
    ASSERT_EQ(patch.rows.size(), 1u) << c.text;
    EXPECT_TRUE(patch.rows[0] == c.row) << c.text;
    // Even a single row makes the frame full length; only the patch made without a file has a
    // shorter one.
    EXPECT_EQ(patch.frame_channels, platform::kDmxChannels);
  }
}

TEST(DmxPatch, CommentsBlankLinesAndOneLineOnManyChannels) {
  const DmxPatch patch = Parse("\xEF\xBB\xBF# the club\n\n1 17 255\n1 18 128\n   # nothing\n1 2:18 64\n");
  ASSERT_EQ(patch.rows.size(), 3u);
  EXPECT_TRUE(patch.rows[2] == (DmxPatchRow{1, 2, 18, 64, 0}));
}

TEST(DmxPatch, BadRowsNameTheirLineAndTheFault) {
  const struct {
    const char* text;
    int line;
    const char* reason;
  } cases[] = {
      {"1 17 255\nlamp one on 17\n", 2, "lamp line \"lamp\" is not 1..8"},
      {"hello\n", 1, "not a patch row (LINE [UNIVERSE:]CHANNEL ON [OFF])"},
      {"1 17\n", 1, "not a patch row (LINE [UNIVERSE:]CHANNEL ON [OFF])"},
      {"1 17 255 0 9\n", 1, "not a patch row (LINE [UNIVERSE:]CHANNEL ON [OFF])"},
      {"0 17 255\n", 1, "lamp line \"0\" is not 1..8"},
      {"9 17 255\n", 1, "lamp line \"9\" is not 1..8"},
      {"1 0 255\n", 1, "channel \"0\" is not 1..512"},
      {"# rig\n1 513 255\n", 2, "channel \"513\" is not 1..512"},
      {"1 2: 255\n", 1, "channel \"\" is not 1..512"},
      {"1 -3 255\n", 1, "channel \"-3\" is not 1..512"},
      {"1 x:3 255\n", 1, "universe \"x\" is not a whole number"},
      {"1 4294967296:3 255\n", 1, "universe \"4294967296\" is not a whole number"},
      {"1 17 256\n", 1, "on level \"256\" is not 0..255"},
      {"1 17 255 -1\n", 1, "off level \"-1\" is not 0..255"},
      {"1 17 full\n", 1, "on level \"full\" is not 0..255"},
      {"1 17 255\n2 7:17 1\n", 2, "channel 17 of universe 7 is patched twice (first on line 1)"},
      {"1 2:5 255\n\n3 2:5 1\n", 3, "channel 5 of universe 2 is patched twice (first on line 1)"},
      {"# only comments\n\n", 0, "patches no channel (rows are LINE [UNIVERSE:]CHANNEL ON [OFF])"},
  };
  // "2 7:17 1" clashes with "1 17 255" only because the default universe is 7, so the row without
  // a universe already holds channel 17 there.
  for (const auto& c : cases) {
    DmxPatch patch;
    int line = -1;
    std::string reason;
    EXPECT_FALSE(platform::ParseDmxPatch(c.text, 7, patch, line, reason)) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
}

TEST(DmxPatch, SameChannelInOtherUniversesIsNoClash) {
  EXPECT_EQ(Parse("1 17 255\n2 2:17 255\n3 3:17 255\n").rows.size(), 3u);
}

TEST(DmxPatch, FramesFollowTheLampByte) {
  const DmxPatch patch = Parse("1 17 255\n1 18 128\n2 2:1 200 10\n3 512 255\n8 2:2 0 99\n");
  // Five rows in two universes; PatchedUniverses gathers them by universe, so the last row joins
  // the third although another stands between them.
  const auto universes = platform::PatchedUniverses(patch);
  ASSERT_EQ(universes.size(), 2u);
  EXPECT_EQ(universes[0].universe, 7u);  // in the order the patch names them
  EXPECT_EQ(universes[1].universe, 2u);

  // Filled with 42, so a channel the renderer fails to write does not pass for a dark one.
  std::vector<uint8_t> first(512, 42), second(512, 42);
  platform::RenderDmxFrame(universes[0], 0x00, first);
  platform::RenderDmxFrame(universes[1], 0x00, second);
  std::vector<uint8_t> dark(512, 0), dark2(512, 0);
  dark2[0] = 10;
  dark2[1] = 99;
  EXPECT_EQ(first, dark) << "unpatched channels are 0";
  EXPECT_EQ(second, dark2) << "the off levels";

  platform::RenderDmxFrame(universes[0], 0x05, first);  // lines 1 and 3
  platform::RenderDmxFrame(universes[1], 0x82, second);  // lines 2 and 8
  std::vector<uint8_t> lit(512, 0), lit2(512, 0);
  // Channel n is at index n - 1: 17 and 18 at 16 and 17, 512 at 511.
  lit[16] = 255;
  lit[17] = 128;
  lit[511] = 255;
  lit2[0] = 200;
  lit2[1] = 0;
  EXPECT_EQ(first, lit);
  EXPECT_EQ(second, lit2);
}

TEST(DmxPatch, WithoutAPatchLineNDrivesChannelN) {
  const DmxPatch patch = platform::LampLinePatch(3);
  EXPECT_EQ(patch.frame_channels, 8);
  const auto universes = platform::PatchedUniverses(patch);
  ASSERT_EQ(universes.size(), 1u);
  EXPECT_EQ(universes[0].universe, 3u);
  std::vector<uint8_t> frame(8);
  platform::RenderDmxFrame(universes[0], 0xA1, frame);
  // 0xA1 is binary 10100001: bits 0, 5 and 7 light channels 1, 6 and 8 at full level.
  EXPECT_EQ(frame, (std::vector<uint8_t>{255, 0, 0, 0, 0, 255, 0, 255}));
}

// The example the manual shows is a patch the program takes.
TEST(DmxPatch, TheManualsExampleParses) {
  // Found from the source directory, not the current one, so the test can be started from
  // anywhere.
  const std::filesystem::path example = std::filesystem::path(ORVALUX_TEST_SOURCE_DIR) / "../docs/small-rig.patch";
  DmxPatch patch;
  std::string error;
  ASSERT_TRUE(platform::LoadDmxPatch(example.string(), 1, patch, error)) << error;
  EXPECT_GE(patch.rows.size(), 7u);  // four dimmer channels and a par's three colours
}

TEST(DmxPatchFile, FaultsOfTheFileAreOneLineWithItsName) {
  test::TempDir dir;
  std::ofstream("rig.patch") << "1 17 255\n2 18 30 300\n";
  std::filesystem::create_directory("rigs");
  ::mkfifo("pipe.patch", 0600);
  // 307200 bytes against a limit of 262144. The text is one long comment, so the message about
  // size shows that the limit is checked before the rows are.
  std::ofstream("huge.patch") << std::string(300 * 1024, '#');
  const std::string here = dir.path().string() + "/";
  // Each message starts with the path as it was given, followed by a line number only if a row is
  // at fault. The pipe has no writer, so an ordinary open for reading would wait without end; it
  // has to be recognised by its type.
  const struct {
    const char* name;
    const char* error;
  } cases[] = {
      {"rig.patch", "rig.patch:2: off level \"300\" is not 0..255"},
      {"missing.patch", "missing.patch: No such file or directory"},
      {"rigs", "rigs: a directory, not a file"},
      {"pipe.patch", "pipe.patch: a FIFO, not a file"},
      {"huge.patch", "huge.patch: larger than 256 KiB"},
  };
  for (const auto& c : cases) {
    DmxPatch patch;
    std::string error;
    EXPECT_FALSE(platform::LoadDmxPatch(here + c.name, 1, patch, error)) << c.name;
    EXPECT_EQ(error, here + c.error);
  }
}

}  // namespace
