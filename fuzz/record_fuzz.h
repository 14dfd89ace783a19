#pragma once
// The input is taken as a record file: every whole record, and the rest
// padded with zeros, goes through the decoder. Beyond not crashing, a decoded
// record must survive encoding: encoding it, decoding that and encoding
// again gives the same bytes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace fuzz {

// Stops the run the way a sanitizer would, so libFuzzer keeps the input.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

// check(record, bytes) may test more of one record.
template <size_t N, typename Decode, typename Encode, typename Check>
void EachRecord(const uint8_t* data, size_t size, Decode decode, Encode encode, Check check) {
  size_t at = 0;
  do {
    std::array<uint8_t, N> bytes{};
    size_t take = std::min(N, size - at);
    if (take > 0) std::memcpy(bytes.data(), data + at, take);
    auto record = decode(std::span<const uint8_t, N>(bytes));
    auto once = encode(record);
    auto twice = encode(decode(std::span<const uint8_t, N>(once)));
    Require(once == twice);
    check(record, bytes);
    at += take;
  } while (at < size);
}

}  // namespace fuzz
