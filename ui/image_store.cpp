#include "ui/image_store.h"

#include <algorithm>
#include <utility>

#include "platform/memory.h"
#include "platform/run_error.h"

namespace ui {
namespace {

// The 8-byte heap record of a slot image: the image header, then the
// number of the handle that the slot table names as the slot's owner.
constexpr uint32_t kHandleBytes = 8;
constexpr uint32_t kBlockSizesKb[] = {1536, 1280, 1024, 768, 512, 256};

struct StoreState {
  uint32_t block_kb = 0;
  std::vector<uint32_t> slots;  // owner handle number, 0 = free
  uint32_t next_handle = 1;
};

// Never destroyed: images held by static objects are freed after it.
StoreState& RawStore() {
  static auto* store = new StoreState;
  return *store;
}

// The memory model may have been reset under the store (a new front end, a
// test); a store whose block is gone has no slots.
StoreState& Store() {
  StoreState& s = RawStore();
  if (s.block_kb != 0 && platform::ExtendedBlockKb() != s.block_kb) {
    s.block_kb = 0;
    s.slots.clear();
  }
  return s;
}

uint32_t HandleNumber(const std::vector<uint8_t>& record) {
  return record[4] | (record[5] << 8) | (record[6] << 16) | (uint32_t{record[7]} << 24);
}

uint32_t SlotOffset(int slot) { return static_cast<uint32_t>(slot - 1) * kSlotBytes; }

// True when the slot table still names this image as the slot's owner.
bool OwnsSlot(int slot, const std::vector<uint8_t>& record) {
  const StoreState& s = Store();
  return slot >= 1 && static_cast<size_t>(slot) <= s.slots.size() && record.size() == kHandleBytes &&
         s.slots[slot - 1] == HandleNumber(record);
}

}  // namespace

Image::Image(Image&& other) noexcept
    : size_(std::exchange(other.size_, 0)), slot_(std::exchange(other.slot_, 0)), bytes_(std::move(other.bytes_)) {
  other.bytes_.clear();
}

Image& Image::operator=(Image&& other) noexcept {
  if (this != &other) {
    FreeImage(*this);
    size_ = std::exchange(other.size_, 0);
    slot_ = std::exchange(other.slot_, 0);
    bytes_ = std::move(other.bytes_);
    other.bytes_.clear();
  }
  return *this;
}

Image::~Image() { FreeImage(*this); }

void InitImageStore() {
  CloseImageStore();
  if (platform::CurrentMemorySettings().extended_available_kb == 0) return;  // no driver
  StoreState& s = RawStore();
  for (const uint32_t kb : kBlockSizesKb) {
    if (platform::ReserveExtended(kb)) {
      s.block_kb = kb;
      s.slots.assign(kb / 64, 0);
      return;
    }
  }
}

void CloseImageStore() {
  StoreState& s = Store();
  if (s.block_kb != 0) platform::ReleaseExtended();
  s.block_kb = 0;
  s.slots.clear();
}

int SlotCount() { return static_cast<int>(Store().slots.size()); }

int FreeSlotCount() {
  const auto& slots = Store().slots;
  return static_cast<int>(std::count(slots.begin(), slots.end(), 0u));
}

void AllocImage(Image& image, uint32_t size) {
  FreeImage(image);
  if (size == 0) return;
  // No heap block of the old PC could be larger than one image.
  if (size > platform::kMaxImageBytes) platform::RunError(platform::kErrHeapOverflow, "image too large");
  StoreState& s = Store();
  if (size >= kSlotImageThreshold) {
    const auto free_slot = std::find(s.slots.begin(), s.slots.end(), 0u);
    if (free_slot != s.slots.end()) {
      platform::HeapAllocateOrDie(kHandleBytes);
      const uint32_t handle = s.next_handle++;
      if (s.next_handle == 0) s.next_handle = 1;
      *free_slot = handle;
      image.bytes_.assign(kHandleBytes, 0);
      for (int i = 0; i < 4; ++i) image.bytes_[4 + i] = static_cast<uint8_t>(handle >> (8 * i));
      image.slot_ = static_cast<int>(free_slot - s.slots.begin()) + 1;
      image.size_ = size;
      return;
    }
  }
  platform::HeapAllocateOrDie(size);
  image.bytes_.assign(size, 0);
  image.slot_ = 0;
  image.size_ = size;
}

void FreeImage(Image& image) {
  if (!image.allocated()) return;
  if (image.slot_ != 0) {
    if (OwnsSlot(image.slot_, image.bytes_)) Store().slots[image.slot_ - 1] = 0;
    platform::HeapFree(kHandleBytes);
  } else {
    platform::HeapFree(image.size_);
  }
  image.size_ = 0;
  image.slot_ = 0;
  image.bytes_.clear();
}

void GetImage(int x1, int y1, int x2, int y2, Image& image) {
  if (!image.allocated()) return;
  if (image.slot_ == 0) {
    platform::GetImage(x1, y1, x2, y2, image.bytes_);
    return;
  }
  if (!OwnsSlot(image.slot_, image.bytes_)) platform::RunError(platform::kErrHeapOverflow, "image slot lost");
  // The rows go to the slot; a rectangle too large for one image keeps
  // only the rows that fit.
  const uint32_t bytes = std::min<uint32_t>(platform::ImageDataBytes(x1, y1, x2, y2), 4 + kSlotBytes);
  std::vector<uint8_t> whole(bytes);
  platform::GetImage(x1, y1, x2, y2, whole);
  std::copy(whole.begin(), whole.begin() + 4, image.bytes_.begin());
  platform::ExtendedWrite(SlotOffset(image.slot_), std::span<const uint8_t>(whole).subspan(4));
}

void PutImage(int x, int y, const Image& image, platform::PutMode mode) {
  if (!image.allocated()) return;
  if (image.slot_ == 0) {
    platform::PutImage(x, y, image.bytes_, mode);
    return;
  }
  if (!OwnsSlot(image.slot_, image.bytes_)) platform::RunError(platform::kErrHeapOverflow, "image slot lost");
  const int width = static_cast<int16_t>(image.bytes_[0] | (image.bytes_[1] << 8)) + 1;
  const int height = static_cast<int16_t>(image.bytes_[2] | (image.bytes_[3] << 8)) + 1;
  const uint32_t rows_bytes = width <= 0 || height <= 0 ? 0 : platform::ImageDataBytes(0, 0, width - 1, height - 1) - 4;
  std::vector<uint8_t> whole(4 + std::min<uint32_t>(rows_bytes, kSlotBytes));
  std::copy(image.bytes_.begin(), image.bytes_.begin() + 4, whole.begin());
  platform::ExtendedRead(SlotOffset(image.slot_), std::span<uint8_t>(whole).subspan(4));
  platform::PutImage(x, y, whole, mode);
}

uint32_t FreeMemory() {
  const uint32_t largest = platform::HeapLargestFree();
  return largest + ((FreeSlotCount() > 3 && largest > 10000) ? 200000 : 0);
}

}  // namespace ui
