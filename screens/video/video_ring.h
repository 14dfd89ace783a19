#pragma once
// A video list in memory: a ring of entries in playing order behind a head
// that holds none. Walking on from the head visits entries 1, 2, ..., N and
// then 1 again, so a list plays round and round.

#include <cstddef>
#include <utility>
#include <vector>

#include "files/video_entry.h"

namespace screens {

class VideoRing {
 public:
  // Positions: 0 is the head, 1..Size() the entries.
  static constexpr int kHead = 0;

  int Size() const { return int(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  void Assign(std::vector<files::VideoEntry> entries) { entries_ = std::move(entries); }
  void Append(files::VideoEntry entry) { entries_.push_back(std::move(entry)); }

  // The entry at position 1..Size().
  const files::VideoEntry& At(int position) const { return entries_[size_t(position - 1)]; }
  files::VideoEntry& At(int position) { return entries_[size_t(position - 1)]; }
  // The head and the last entry both lead to the first; nothing leads
  // anywhere in an empty ring.
  int Next(int position) const { return Empty() ? kHead : position % Size() + 1; }
  int Previous(int position) const { return Empty() ? kHead : (position <= 1 ? Size() : position - 1); }
  // The position reached by moving steps entries on from the head.
  int FromHead(int steps) const { return Empty() || steps <= 0 ? kHead : (steps - 1) % Size() + 1; }

 private:
  std::vector<files::VideoEntry> entries_;
};

}  // namespace screens
