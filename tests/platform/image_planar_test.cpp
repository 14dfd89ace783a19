/*
 * Checks the planar image format and the calls that size, grab and put it. Most tests paint the
 * shared screen, grab a rectangle into a byte buffer, put it back somewhere and compare single
 * pixels. The buffer holds a four-byte header followed by the bits of four colour planes. Expected
 * pixels have to be saved before the screen is cleared, because grabbing and putting work on the
 * same screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/planar_image.h"
#include "platform/surface.h"

namespace {

using namespace platform;

class PlanarImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraphics();
    EnterGraphics();
  }
  // Every pixel a different-looking colour, so a shifted copy shows.
  static void Pattern() {
    // Neighbours in a row differ by 7 or 8 modulo 16 and neighbours in a column by 3, so a copy
    // that is off by one pixel cannot match.
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) Screen().SetPixel(x, y, static_cast<uint8_t>((x * 7 + y * 3 + x / 5) & 15));
  }
  static std::vector<uint8_t> Grab(int x1, int y1, int x2, int y2) {
    // ImageSize gives 0 for an image too big for 16 bits, which would make this buffer empty, so
    // the rectangles grabbed here must stay small.
    std::vector<uint8_t> image(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, image);
    return image;
  }
};

TEST(ImageSizeTest, FollowsTheFourPlaneRule) {
  struct Case {
    int x1, y1, x2, y2;
    uint16_t size;
    uint32_t data;
  };
  // The data is 4 header bytes plus 4 planes of whole bytes per row, and the size adds 2 more. 640
  // x 204 gives 4 + 4 * 80 * 204 = 65284, size 65286; one more row no longer fits 16 bits and the
  // size becomes 0. Only the width counts, not the alignment: x 3 to 10 is eight pixels and one
  // byte. Reversed corners leave just the header, and a huge area stops at UINT32_MAX.
  for (const Case& c : {Case{0, 0, 639, 203, 65286, 65284}, Case{0, 0, 639, 204, 0, 65604}, Case{5, 5, 5, 5, 10, 8},
                        Case{3, 0, 10, 0, 10, 8}, Case{3, 0, 11, 0, 14, 12}, Case{0, 0, 15, 1, 22, 20},
                        Case{10, 10, 9, 10, 6, 4}, Case{10, 10, 10, 9, 6, 4}, Case{0, 0, 2000000000, 2000000000, 0, UINT32_MAX}}) {
    EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.size) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    EXPECT_EQ(ImageDataBytes(c.x1, c.y1, c.x2, c.y2), c.data) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(PlanarImageTest, BytesFollowTheOldLayout) {
  // Ten pixels of one row at x = 3: colours 1, 2, 4, 8, 15, 0, 0, 0, 5, 9.
  const uint8_t colours[10] = {1, 2, 4, 8, 15, 0, 0, 0, 5, 9};
  for (int i = 0; i < 10; ++i) Screen().SetPixel(3 + i, 7, colours[i]);
  std::vector<uint8_t> image = Grab(3, 7, 12, 7);
  ASSERT_EQ(image.size(), 4u + 4 * 2 + 2);
  // The header stores width - 1 and height - 1 as 16-bit words, low byte first: ten pixels give 9,
  // one row gives 0.
  EXPECT_EQ(image[0], 9);
  EXPECT_EQ(image[1], 0);
  EXPECT_EQ(image[2], 0);
  EXPECT_EQ(image[3], 0);
  // plane p, byte t: bit 7 is the leftmost pixel.
  const uint8_t expected[4][2] = {{0b10001000, 0b11000000}, {0b01001000, 0b00000000},
                                  {0b00101000, 0b10000000}, {0b00011000, 0b01000000}};
  // Plane p collects bit p of each colour. Colours 1, 15, 5 and 9 have bit 0 set and sit at pixels
  // 0, 4, 8 and 9, hence 10001000 11000000 in plane 0.
  for (int p = 0; p < 4; ++p)
    for (int t = 0; t < 2; ++t) EXPECT_EQ(image[4 + 2 * p + t], expected[p][t]) << "plane " << p << " byte " << t;
}

TEST_F(PlanarImageTest, UnalignedRoundTripLeavesNeighboursAlone) {
  Pattern();
  const std::vector<uint8_t> image = Grab(13, 5, 42, 9);  // 30 pixels: four bytes, the last one partial
  // Copied now because the loop below clears the screen the pattern is on.
  std::vector<uint8_t> source(30 * 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 30; ++x) source[y * 30 + x] = Screen().Pixel(13 + x, 5 + y);
  // These columns are 5, 3, 0 and 3 modulo 8, so the image is put both aligned to eight pixels and
  // shifted.
  for (int to_x : {101, 107, 96, 3}) {
    Screen().Clear(7);
    PutImage(to_x, 200, image, PutMode::Copy);
    for (int y = 199; y <= 205; ++y)
      for (int x = to_x - 9; x <= to_x + 38; ++x) {
        const bool inside = x >= to_x && x < to_x + 30 && y >= 200 && y < 205;
        const int want = inside ? source[(y - 200) * 30 + (x - to_x)] : 7;
        ASSERT_EQ(Screen().Pixel(x, y), want) << "put at " << to_x << ": " << x << "," << y;
      }
  }
}

TEST_F(PlanarImageTest, XorPutCombinesColourNumbers) {
  Pattern();
  const std::vector<uint8_t> image = Grab(21, 30, 60, 40);
  // Any number xored with itself is 0, so putting the image back where it came from blanks exactly
  // its rectangle.
  PutImage(21, 30, image, PutMode::Xor);
  for (int y = 30; y <= 40; ++y)
    for (int x = 21; x <= 60; ++x) ASSERT_EQ(Screen().Pixel(x, y), 0) << x << "," << y;
  // The pattern gives these three outside neighbours 10, 1 and 3, a sum of 14.
  EXPECT_NE(Screen().Pixel(20, 30) + Screen().Pixel(61, 30) + Screen().Pixel(30, 41), 0);

  Screen().Clear(0);
  Screen().SetPixel(0, 0, 5);
  const std::vector<uint8_t> five = Grab(0, 0, 0, 0);
  Screen().SetPixel(9, 9, 3);
  PutImage(9, 9, five, PutMode::Xor);
  // 5 xor 3 is 101 xor 011 = 110, which is 6.
  EXPECT_EQ(Screen().Pixel(9, 9), 6);
}

TEST_F(PlanarImageTest, ImagesCutByTheScreenEdgeAndShortBuffersStayInBounds) {
  Pattern();
  const std::vector<uint8_t> image = Grab(100, 100, 129, 119);
  const uint8_t corner = Screen().Pixel(105, 103);
  Screen().Clear(0);
  PutImage(-5, -3, image, PutMode::Copy);
  // With the image put at (-5, -3), its pixel (5, 3) lands here; it was grabbed from (105, 103).
  EXPECT_EQ(Screen().Pixel(0, 0), corner);
  Screen().Clear(0);
  PutImage(625, 470, image, PutMode::Copy);  // parts beyond the right and bottom edges are skipped
  // Adding the image's width to this x would overflow an int.
  PutImage(INT32_MAX - 3, INT32_MIN, image, PutMode::Copy);

  // Off-screen pixels grab as colour 0.
  const std::vector<uint8_t> edge = Grab(636, 478, 643, 481);
  Screen().Clear(0);
  PutImage(0, 0, edge, PutMode::Copy);
  // The grab began at (636, 478), so column 4 is x = 640 and row 2 is y = 480, the first ones off
  // the screen.
  EXPECT_EQ(Screen().Pixel(4, 0), 0);
  EXPECT_EQ(Screen().Pixel(0, 2), 0);

  // A header that promises more rows than the bytes hold draws what is there.
  std::vector<uint8_t> lying = {0xFF, 0x00, 0xFF, 0x7F};
  // The header claims 256 pixels by 32768 rows, but the bytes cover two rows of 4 * 32.
  lying.resize(4 + 4 * 32 * 2, 0xFF);
  Screen().Clear(0);
  PutImage(0, 0, lying, PutMode::Copy);
  EXPECT_EQ(Screen().Pixel(255, 1), 15);
  EXPECT_EQ(Screen().Pixel(0, 2), 0);
  // Too short even for the header.
  PutImage(0, 0, std::vector<uint8_t>{1, 2}, PutMode::Copy);

  // Grabbing into a buffer that is too short writes only what fits.
  std::vector<uint8_t> buffer(64, 0xAA);
  // The whole screen would need 4 + 4 * 80 * 480 = 153604 bytes; the 0xAA bytes after the first 40
  // show any write past the span.
  GetImage(0, 0, 639, 479, std::span<uint8_t>(buffer).first(40));
  for (size_t i = 40; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xAA) << i;
}

}  // namespace
