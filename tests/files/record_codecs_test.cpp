// Byte layouts of the shared records, and the files they are written to.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/count_file.h"
#include "files/hand_over.h"
#include "files/light_module.h"
#include "files/setup_record.h"
#include "files/video_entry.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;

// Reads the raw bytes. A file that cannot be opened gives an empty vector, so the size is asserted
// before any byte is indexed.
std::vector<uint8_t> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RecordCodecs, VideoEntryFieldsSitAtTheirOffsets) {
  files::LightModule m = files::NewLightModule();
  m.Name = "Bass";
  m.Number = 7;
  m.Pattern[0] = 0x11;
  m.Pattern[11] = 0x80;
  m.OnTime[11] = 0x0102;
  m.OffTime[0] = 0x0304;
  // The entry takes name, number, pattern and step times from the module; the three times checked
  // next are not set in the module here, they come with the conversion.
  files::VideoEntry e = files::EntryFromModule(m);
  EXPECT_EQ(e.AnZeit, 25);
  EXPECT_EQ(e.TaktPause, 50);
  EXPECT_EQ(e.PlayTime, 3000);
  e.PlayTime = -2;  // signed 32 bits, little-endian
  auto b = files::EncodeVideoEntry(e);

  EXPECT_EQ(b[0], 4);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 5), "Bass");
  EXPECT_EQ(b[256], 7);
  EXPECT_EQ(b[257], 0);
  // Three 32-bit fields in a row after the 16-bit number: AnZeit at 258, TaktPause at 262,
  // PlayTime at 266. The -2 is stored as fe ff ff ff, which shows that the sign fills all four
  // bytes.
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 258, b.begin() + 270),
            (std::vector<uint8_t>{25, 0, 0, 0, 50, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff}));
  // Offsets from here on are a base plus the step counted from 1, while the arrays count from 0:
  // Pattern[11] is step 12, so 269 + 12 = 281, and the 16-bit OnTime[11] starts at 280 + 2 * 12 =
  // 304.
  EXPECT_EQ(b[269 + 1], 0x11);
  EXPECT_EQ(b[269 + 12], 0x80);
  EXPECT_EQ(b[280 + 2 * 12], 0x02);
  EXPECT_EQ(b[280 + 2 * 12 + 1], 0x01);
  EXPECT_EQ(b[304 + 2], 0x04);
  EXPECT_EQ(b[304 + 3], 0x03);
  EXPECT_EQ(b[329], 255 >> 8);  // step 12's off-time 255, high byte

  files::VideoEntry back = files::DecodeVideoEntry(b);
  EXPECT_EQ(back.Name, "Bass");
  EXPECT_EQ(back.Number, 7);
  EXPECT_EQ(back.PlayTime, -2);
  EXPECT_EQ(back.Pattern, m.Pattern);
  EXPECT_EQ(back.OnTime, m.OnTime);
  EXPECT_EQ(back.OffTime, m.OffTime);
}

TEST(RecordCodecs, LightModuleFieldsSitAtTheirOffsets) {
  files::LightModule m = files::NewLightModule();
  m.Name = "Disco";
  m.Number = -2;
  m.Matrix[11][7] = 128;  // step 12, lamp 8
  m.Pattern[11] = 0x81;
  m.OnTime[0] = 0x1234;
  m.OffTime[11] = 9999;
  auto b = files::EncodeLightModule(m);

  EXPECT_EQ(b[0], 0);  // the reserved text is empty
  EXPECT_EQ(b[256], 5);
  EXPECT_EQ(std::string(b.begin() + 257, b.begin() + 262), "Disco");
  EXPECT_EQ(b[262], 0);  // bytes after the text are zero
  EXPECT_EQ(b[512], 0xfe);
  EXPECT_EQ(b[513], 0xff);
  // The matrix is stored step by step, eight lamps each, counted from 0: 518 + 8 * 11 + 7 = 613 is
  // its last cell, and the pattern of step 1 follows at 614.
  EXPECT_EQ(b[518 + 8 * 11 + 7], 128);
  EXPECT_EQ(b[613 + 12], 0x81);
  EXPECT_EQ(b[624 + 2], 0x34);
  EXPECT_EQ(b[624 + 3], 0x12);
  // Low byte of step 2's on-time, which the test left alone: step 1 lies at 626, step 2 at 628.
  EXPECT_EQ(b[626 + 2], 255);  // a new module's times
  EXPECT_EQ(b[648 + 24], 9999 & 0xff);
  EXPECT_EQ(b[648 + 25], 9999 >> 8);

  files::LightModule back = files::DecodeLightModule(b);
  EXPECT_EQ(back.Name, "Disco");
  EXPECT_EQ(back.Number, -2);
  EXPECT_EQ(back.Matrix, m.Matrix);
  EXPECT_EQ(back.Pattern, m.Pattern);
  EXPECT_EQ(back.OnTime, m.OnTime);
  EXPECT_EQ(back.OffTime, m.OffTime);

  // A name longer than its field is cut to 255 characters.
  m.Name = std::string(300, 'x');
  // The length sits in one byte ahead of the text, so 255 is the most a name can hold.
  EXPECT_EQ(files::DecodeLightModule(files::EncodeLightModule(m)).Name.size(), 255u);
  EXPECT_EQ(files::DecodeCount(files::EncodeCount(-5)), -5);
}

TEST(RecordCodecs, HandOverAndSetUpFilesHoldRecordOne) {
  test::TempDir dir;
  files::WriteHandOver(files::kOpenHandOverFile, {"SHOW1.MOD", "/home/show"}, true);
  std::vector<uint8_t> bytes = Read("Open.SST");
  // Two records of 512 bytes, with the content in record 1. Each of its two texts takes 256 bytes,
  // so the length bytes are at 512 and 768.
  ASSERT_EQ(bytes.size(), 1024u);
  EXPECT_EQ(bytes[512], 9);
  EXPECT_EQ(bytes[768], 10);
  // The other spelling must find the same file: names are matched without case.
  files::HandOverRecord r = files::ReadHandOver("open.sst");
  EXPECT_EQ(r.HandOverName, "SHOW1.MOD");
  EXPECT_EQ(r.HandOverDir, "/home/show");

  files::SetupRecord setup;
  setup.LampCount = 9;
  setup.LampLetter[0] = 'A';
  setup.LampColour[7] = 14;
  setup.LampChannel[7] = 7;
  setup.PaletteOn = 1;
  files::WriteSetupFile(setup);
  bytes = Read(files::kSetupFile);
  // Two records of 27 bytes; record 1 starts at 27 with the lamp count, then eight letters, eight
  // colours and eight channels.
  ASSERT_EQ(bytes.size(), 54u);
  EXPECT_EQ(bytes[27], 9);
  EXPECT_EQ(bytes[28], 'A');
  EXPECT_EQ(bytes[27 + 16], 14);
  EXPECT_EQ(bytes[27 + 24], 7);
  EXPECT_EQ(bytes[27 + 25], 1);
  // The 9 is written as it stands, as byte 27 shows; the limit applies only when the count is
  // used.
  EXPECT_EQ(files::ReadSetupFile().UsableLampCount(), 8);  // a damaged count reads as eight lamps
}

}  // namespace
