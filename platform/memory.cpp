/*
 * Models the old PC's memory in one shared state. The conventional heap is only a counter:
 * allocating lowers it and freeing raises it, with no storage behind it. The extended block is a
 * real byte vector that must be reserved before data can be copied in or out. Configuring resets
 * both.
 */
#include "platform/memory.h"

#include <algorithm>
#include <vector>

#include "platform/run_error.h"

namespace platform {
namespace {

struct MemoryModel {
  MemorySettings settings;
  uint32_t heap_free = MemorySettings{}.heap_bytes;
  uint32_t extended_kb = 0;
  std::vector<uint8_t> extended;
};

// Never destroyed: images held by static objects give their bytes back
// after the end of main.
MemoryModel& Model() {
  static auto* model = new MemoryModel;
  return *model;
}

// The sum is made in 64 bits so that a large offset cannot wrap round and pass. With no block
// reserved the size is 0, and only an empty transfer at offset 0 fits.
bool InsideBlock(uint32_t offset, size_t bytes) {
  const uint64_t end = uint64_t{offset} + bytes;
  return end <= Model().extended.size();
}

}  // namespace

void ConfigureMemory(const MemorySettings& settings) {
  MemoryModel& m = Model();
  m.settings = settings;
  m.heap_free = settings.heap_bytes;
  m.extended_kb = 0;
  m.extended.clear();
  m.extended.shrink_to_fit();
}

const MemorySettings& CurrentMemorySettings() { return Model().settings; }

bool HeapAllocate(uint32_t bytes) {
  MemoryModel& m = Model();
  if (bytes > m.heap_free) return false;
  m.heap_free -= bytes;
  return true;
}

void HeapAllocateOrDie(uint32_t bytes) {
  if (!HeapAllocate(bytes)) RunError(kErrHeapOverflow, "heap exhausted");
}

void HeapFree(uint32_t bytes) {
  MemoryModel& m = Model();
  // A block freed after the model was reset must not make the heap grow.
  const uint64_t total = uint64_t{m.heap_free} + bytes;
  // Capped at the configured size: with 359000 of 360000 free, giving back 2000 leaves 360000, not
  // 361000.
  m.heap_free = static_cast<uint32_t>(std::min<uint64_t>(total, m.settings.heap_bytes));
}

// The counter knows no fragmentation, so the largest free block is all that is free.
uint32_t HeapLargestFree() { return Model().heap_free; }

bool ReserveExtended(uint32_t kb) {
  MemoryModel& m = Model();
  // One block at a time: a second request fails until the first is released, as does a request for
  // 0.
  if (m.extended_kb != 0 || kb == 0 || kb > m.settings.extended_available_kb) return false;
  m.extended.assign(size_t{kb} * 1024, 0);
  m.extended_kb = kb;
  return true;
}

void ReleaseExtended() {
  MemoryModel& m = Model();
  m.extended_kb = 0;
  m.extended.clear();
  m.extended.shrink_to_fit();
}

uint32_t ExtendedBlockKb() { return Model().extended_kb; }

void ExtendedWrite(uint32_t offset, std::span<const uint8_t> bytes) {
  if (!InsideBlock(offset, bytes.size())) RunError(kErrHeapOverflow, "extended memory transfer outside the block");
  std::copy(bytes.begin(), bytes.end(), Model().extended.begin() + offset);
}

void ExtendedRead(uint32_t offset, std::span<uint8_t> bytes) {
  if (!InsideBlock(offset, bytes.size())) RunError(kErrHeapOverflow, "extended memory transfer outside the block");
  const auto from = Model().extended.begin() + offset;
  std::copy(from, from + static_cast<std::ptrdiff_t>(bytes.size()), bytes.begin());
}

}  // namespace platform
