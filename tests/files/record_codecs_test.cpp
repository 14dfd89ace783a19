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
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  EXPECT_EQ(b[518 + 8 * 11 + 7], 128);
  EXPECT_EQ(b[613 + 12], 0x81);
  EXPECT_EQ(b[624 + 2], 0x34);
  EXPECT_EQ(b[624 + 3], 0x12);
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
  EXPECT_EQ(files::DecodeLightModule(files::EncodeLightModule(m)).Name.size(), 255u);
  EXPECT_EQ(files::DecodeCount(files::EncodeCount(-5)), -5);
}

TEST(RecordCodecs, HandOverAndSetUpFilesHoldRecordOne) {
  test::TempDir dir;
  files::WriteHandOver(files::kOpenHandOverFile, {"SHOW1.MOD", "/home/show"}, true);
  std::vector<uint8_t> bytes = Read("Open.SST");
  ASSERT_EQ(bytes.size(), 1024u);
  EXPECT_EQ(bytes[512], 9);
  EXPECT_EQ(bytes[768], 10);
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
  ASSERT_EQ(bytes.size(), 54u);
  EXPECT_EQ(bytes[27], 9);
  EXPECT_EQ(bytes[28], 'A');
  EXPECT_EQ(bytes[27 + 16], 14);
  EXPECT_EQ(bytes[27 + 24], 7);
  EXPECT_EQ(bytes[27 + 25], 1);
  EXPECT_EQ(files::ReadSetupFile().UsableLampCount(), 8);  // a damaged count reads as eight lamps
}

}  // namespace
