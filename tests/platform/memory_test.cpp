/*
 * Checks the heap byte counter and the single extended memory block, both process-wide state that
 * ConfigureMemory resets, which is why each test configures at its start and restores the defaults
 * at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/memory.h"
#include "platform/run_error.h"

namespace {

using namespace platform;

// 0 means nothing was thrown; exceptions of other types pass through.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.code();
  }
  return 0;
}

TEST(MemoryTest, HeapIsACounterOfTheConfiguredSize) {
  ConfigureMemory(MemorySettings{1000, 0});
  EXPECT_EQ(HeapLargestFree(), 1000u);
  EXPECT_TRUE(HeapAllocate(600));
  // Only 400 are left. The refusal must take nothing, or the next call would fail.
  EXPECT_FALSE(HeapAllocate(401));
  EXPECT_TRUE(HeapAllocate(400));
  EXPECT_EQ(HeapLargestFree(), 0u);
  EXPECT_EQ(ErrorOf([] { HeapAllocateOrDie(1); }), kErrHeapOverflow);
  HeapFree(1000);
  HeapFree(500);  // more than was taken: the heap does not grow past its size
  EXPECT_EQ(HeapLargestFree(), 1000u);
  ConfigureMemory(MemorySettings{});
  EXPECT_EQ(HeapLargestFree(), MemorySettings{}.heap_bytes);
}

TEST(MemoryTest, ExtendedBlockHoldsBytesWithinItsSize) {
  ConfigureMemory(MemorySettings{1000, 300});
  EXPECT_FALSE(ReserveExtended(512)) << "more than the driver has";
  EXPECT_TRUE(ReserveExtended(256));
  EXPECT_FALSE(ReserveExtended(1)) << "one block only";
  EXPECT_EQ(ExtendedBlockKb(), 256u);

  const std::vector<uint8_t> data = {1, 2, 3, 4, 5};
  ExtendedWrite(256 * 1024 - 5, data);
  std::vector<uint8_t> back(5);
  ExtendedRead(256 * 1024 - 5, back);
  EXPECT_EQ(back, data);
  // 262140 + 5 is one byte past the block's 262144.
  EXPECT_EQ(ErrorOf([&] { ExtendedWrite(256 * 1024 - 4, data); }), kErrHeapOverflow);
  // In 32 bits this offset plus 5 wraps round to 3, which would look in range.
  EXPECT_EQ(ErrorOf([&] { ExtendedRead(UINT32_MAX - 1, back); }), kErrHeapOverflow);

  ReleaseExtended();
  EXPECT_EQ(ExtendedBlockKb(), 0u);
  EXPECT_EQ(ErrorOf([&] { ExtendedRead(0, back); }), kErrHeapOverflow);
  EXPECT_TRUE(ReserveExtended(256)) << "a released block can be reserved again";
  ConfigureMemory(MemorySettings{});
  EXPECT_EQ(ExtendedBlockKb(), 0u);
}

}  // namespace
