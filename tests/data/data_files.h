#pragma once
// The shipped data files as the build left them.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace data_test {

inline std::string BuiltPath(const std::string& name) { return std::string(ORVALUX_BUILD_DIR "/data/") + name; }

inline std::vector<uint8_t> ReadBuilt(const std::string& name) {
  std::ifstream in(BuiltPath(name), std::ios::binary);
  EXPECT_TRUE(in) << name << " was not built";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Record n of a file of fixed records; the file must hold it.
// Record n of a file of fixed records; zeros (and a failure) when the file
// is too short to hold it.
template <size_t N>
std::span<const uint8_t, N> Record(const std::vector<uint8_t>& file, size_t n) {
  static const std::vector<uint8_t> missing(N, 0);
  EXPECT_GE(file.size(), (n + 1) * N) << "no record " << n;
  if (file.size() < (n + 1) * N) return std::span<const uint8_t, N>(missing.data(), N);
  return std::span<const uint8_t, N>(file.data() + n * N, N);
}

inline bool AllZero(std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes)
    if (b != 0) return false;
  return true;
}

}  // namespace data_test
