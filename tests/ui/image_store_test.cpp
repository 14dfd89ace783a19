/*
 * Tests the store that keeps large screen images in slots of extended memory and the others on the
 * heap. Configure rebuilds memory, store and graphics, so each test starts from known sizes. The
 * tests then follow the free slot count and the largest free heap block while images are
 * allocated, moved, freed and drawn. An image owns its memory, and an 8-byte heap handle stands
 * for each one kept in a slot.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/run_error.h"
#include "platform/surface.h"
#include "ui/image_store.h"

namespace {

using namespace ui;

// With no image allocated this is also the largest free block, so the expected values are written
// as kHeap minus what the images cost.
constexpr uint32_t kHeap = 360000;

class ImageStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Configure(2048); }
  void TearDown() override { CloseImageStore(); }
  // The order matters: the old store is closed before the memory under it is replaced, and the new
  // store takes its block from the memory just configured.
  static void Configure(uint32_t extended_kb, uint32_t heap = kHeap) {
    CloseImageStore();
    platform::ConfigureMemory(platform::MemorySettings{heap, extended_kb});
    InitImageStore();
    platform::ResetGraphics();
    platform::EnterGraphics();
  }
  // Takes a std::function so that the lambdas can capture their images. A result of 0 means that
  // no RuntimeError was thrown.
  static int ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const platform::RuntimeError& e) {
      return e.code();
    }
    return 0;
  }
};

TEST_F(ImageStoreTest, BlockIsTheLargestSizeTheDriverGrants) {
  struct Case {
    uint32_t available_kb;
    int slots;
  };
  // The counts fit 64 KB per slot and a few fixed block sizes. 1300 KB gives 20 slots (1280 KB),
  // but 1000 KB gives only 12 (768 KB), although 15 times 64 would fit. More than 1536 KB adds
  // nothing beyond 24 slots, and less than 256 KB gives none.
  for (const Case& c : {Case{2048, 24}, Case{1536, 24}, Case{1300, 20}, Case{1000, 12}, Case{600, 8}, Case{300, 4},
                        Case{255, 0}, Case{0, 0}}) {
    Configure(c.available_kb);
    EXPECT_EQ(SlotCount(), c.slots) << c.available_kb;
    EXPECT_EQ(FreeSlotCount(), c.slots) << c.available_kb;
  }
  CloseImageStore();
  EXPECT_EQ(SlotCount(), 0);
  EXPECT_EQ(platform::ExtendedBlockKb(), 0u);
}

TEST_F(ImageStoreTest, LargeImagesTakeSlotsUntilNoneIsFree) {
  std::vector<Image> images(25);
  for (int i = 0; i < 24; ++i) {
    // Slots are numbered from 1, and 0 marks a heap image. The first image has exactly the
    // threshold size, which must already go to a slot.
    AllocImage(images[i], i == 0 ? kSlotImageThreshold : 65286);
    EXPECT_EQ(images[i].slot(), i + 1);
  }
  EXPECT_EQ(FreeSlotCount(), 0);
  EXPECT_EQ(platform::HeapLargestFree(), kHeap - 24 * 8) << "a slot image costs its 8-byte handle";
  AllocImage(images[24], 9000);
  EXPECT_EQ(images[24].slot(), 0) << "the 25th goes to the heap";
  EXPECT_EQ(platform::HeapLargestFree(), kHeap - 24 * 8 - 9000);

  Image small;
  AllocImage(small, kSlotImageThreshold - 1);
  EXPECT_EQ(small.slot(), 0);
  // images[5] held slot 6, so the next large image must get that number again.
  FreeImage(images[5]);
  EXPECT_FALSE(images[5].allocated());
  EXPECT_EQ(FreeSlotCount(), 1);
  Image again;
  AllocImage(again, 20000);
  EXPECT_EQ(again.slot(), 6) << "the first free slot";
}

TEST_F(ImageStoreTest, FreeMemoryAddsTheSlotsOnlyWhenEnoughAreFree) {
  EXPECT_EQ(FreeMemory(), kHeap + 200000);
  // With 21 images, 3 of the 24 slots are free and only the heap counts. Dropping one image frees
  // a fourth slot, and the 200000 bytes are added again.
  std::vector<Image> images(21);
  for (auto& image : images) AllocImage(image, 10000);
  EXPECT_EQ(FreeSlotCount(), 3);
  EXPECT_EQ(FreeMemory(), kHeap - 21 * 8) << "three free slots are not enough";
  images.pop_back();
  EXPECT_EQ(FreeMemory(), kHeap - 20 * 8 + 200000);

  Configure(2048, 10008);
  EXPECT_EQ(FreeMemory(), 10008u + 200000);
  Image handle;
  AllocImage(handle, 10000);  // its 8-byte handle leaves exactly 10000
  EXPECT_EQ(FreeMemory(), 10000u) << "the block must exceed 10000 bytes";
  Configure(0);
  EXPECT_EQ(FreeMemory(), kHeap);
}

TEST_F(ImageStoreTest, HeapExhaustionIsRunTimeError203) {
  // Without extended memory even large images go to the heap. After 15000 of the 20000 bytes only
  // 5000 are left, so 6000 must fail.
  Configure(0, 20000);
  Image a, b;
  AllocImage(a, 15000);
  EXPECT_EQ(ErrorOf([&] { AllocImage(b, 6000); }), platform::kErrHeapOverflow);
  EXPECT_FALSE(b.allocated());
  EXPECT_EQ(ErrorOf([&] { AllocImage(b, 70000); }), platform::kErrHeapOverflow) << "over one image's limit";
}

TEST_F(ImageStoreTest, ImagesGiveTheirMemoryBackWhenDestroyedOrMoved) {
  {
    Image heap_image, slot_image;
    AllocImage(heap_image, 500);
    AllocImage(slot_image, 30000);
    Image moved = std::move(heap_image);
    EXPECT_FALSE(heap_image.allocated());
    EXPECT_EQ(moved.size(), 500u);
    slot_image = std::move(moved);  // frees the slot image it held
    EXPECT_EQ(FreeSlotCount(), 24);
    // The replaced slot image returned its slot and its 8-byte handle. Only the moved 500 bytes
    // remain, counted once.
    EXPECT_EQ(platform::HeapLargestFree(), kHeap - 500);
  }
  EXPECT_EQ(platform::HeapLargestFree(), kHeap);

  // An image that outlives its store only gives back its handle.
  Image outliving;
  AllocImage(outliving, 30000);
  CloseImageStore();
  InitImageStore();
  Image newcomer;
  AllocImage(newcomer, 30000);
  // The newcomer gets the same slot number that the outliving image still remembers. Freeing the
  // old image must therefore not release slot 1, or two later images could share it.
  EXPECT_EQ(newcomer.slot(), 1);
  FreeImage(outliving);
  EXPECT_EQ(FreeSlotCount(), 23) << "the new owner keeps its slot";
  EXPECT_EQ(platform::HeapLargestFree(), kHeap - 8);
}

TEST_F(ImageStoreTest, SlotAndHeapImagesRoundTripTheScreen) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) platform::Screen().SetPixel(x, y, static_cast<uint8_t>((x ^ y) & 15));
  std::vector<uint8_t> before(platform::Screen().Data(), platform::Screen().Data() + 640 * 480);
  Image big, small;
  AllocImage(big, platform::ImageSize(3, 0, 639, 150));
  AllocImage(small, platform::ImageSize(11, 300, 50, 310));
  // The rest of the test needs one image of each kind, so a wrong placement stops it here.
  ASSERT_EQ(big.slot(), 1);
  ASSERT_EQ(small.slot(), 0);
  GetImage(3, 0, 639, 150, big);
  GetImage(11, 300, 50, 310, small);
  platform::ClearScreen();
  PutImage(3, 0, big, platform::PutMode::Copy);
  PutImage(11, 300, small, platform::PutMode::Copy);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool restored = (x >= 3 && y <= 150) || (x >= 11 && x <= 50 && y >= 300 && y <= 310);
      ASSERT_EQ(platform::Screen().Pixel(x, y), restored ? before[y * 640 + x] : 0) << x << "," << y;
    }
  // The image lies over an equal copy of itself, so XOR must give 0. The pixel read was (300 ^
  // 100) & 15 = 8 before, so the 0 comes from the drawing.
  PutImage(3, 0, big, platform::PutMode::Xor);
  EXPECT_EQ(platform::Screen().Pixel(300, 100), 0);

  // The store's block going away under a slot image is a failed transfer.
  platform::ReleaseExtended();
  EXPECT_EQ(ErrorOf([&] { PutImage(3, 0, big, platform::PutMode::Copy); }), platform::kErrHeapOverflow);
}

}  // namespace
