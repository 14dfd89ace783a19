#pragma once
// Saved screen rectangles and the store that keeps them. Images of 8000 bytes
// or more go to a free 64 KB slot of the extended-memory block while one is
// free; everything else lives on the (modelled) conventional heap.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/planar_image.h"

namespace ui {

inline constexpr uint32_t kSlotImageThreshold = 8000;
inline constexpr uint32_t kSlotBytes = 65536;

// One image handle. Move-only; an image still allocated when it is destroyed
// is freed then, so a closed page or a freed slider never leaks its images.
class Image {
 public:
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;
  ~Image();

  bool allocated() const { return size_ != 0; }
  uint32_t size() const { return size_; }
  int slot() const { return slot_; }  // 1.. for a slot image, 0 on the heap

 private:
  friend void AllocImage(Image&, uint32_t);
  friend void FreeImage(Image&);
  friend void GetImage(int, int, int, int, Image&);
  friend void PutImage(int, int, const Image&, platform::PutMode);
  uint32_t size_ = 0;
  int slot_ = 0;
  std::vector<uint8_t> bytes_;  // the whole image, or the 8-byte handle record of a slot image
};

// Start and end of the store: reserve the largest block of 1536, 1280, ...
// 256 KB the extended-memory driver grants (24 .. 4 slots), or none.
void InitImageStore();
void CloseImageStore();
int SlotCount();
int FreeSlotCount();

// Heap exhaustion is run-time error 203.
void AllocImage(Image& image, uint32_t size);
void FreeImage(Image& image);
void GetImage(int x1, int y1, int x2, int y2, Image& image);
void PutImage(int x, int y, const Image& image, platform::PutMode mode);

// The largest free heap block, plus 200000 when more than 3 slots are free
// and that block exceeds 10000 bytes.
uint32_t FreeMemory();

}  // namespace ui
