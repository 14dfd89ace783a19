#pragma once
// The memory the old PC offered, as a model: a conventional heap of a fixed
// size (images and screen objects are charged against it, so a window can be
// refused for lack of memory) and an optional extended-memory block.

#include <cstdint>
#include <span>

namespace platform {

struct MemorySettings {
  uint32_t heap_bytes = 360000;          // free heap of a DOS program of the time
  uint32_t extended_available_kb = 2048; // what the extended-memory driver can grant; 0 = no driver
};

// Resets the model (called when a front end is installed, and by tests).
void ConfigureMemory(const MemorySettings& settings);
const MemorySettings& CurrentMemorySettings();

// Conventional heap. Allocate fails when bytes exceed the largest free block.
bool HeapAllocate(uint32_t bytes);
void HeapAllocateOrDie(uint32_t bytes);  // run-time error 203 on failure
void HeapFree(uint32_t bytes);
uint32_t HeapLargestFree();

// Extended memory: one block of kb kilobytes, or none.
bool ReserveExtended(uint32_t kb);
void ReleaseExtended();
uint32_t ExtendedBlockKb();  // 0 when no block is reserved
// Copies between the heap and the block; a transfer outside the block is
// run-time error 203.
void ExtendedWrite(uint32_t offset, std::span<const uint8_t> bytes);
void ExtendedRead(uint32_t offset, std::span<uint8_t> bytes);

}  // namespace platform
