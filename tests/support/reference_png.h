#pragma once
// Pictures checked against reference PNGs that a person has looked at. A
// missing reference is written from the shot and the test fails until it is
// reviewed and committed; a mismatch writes NAME-ACTUAL.png beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/png_file.h"

namespace test {

inline std::filesystem::path ReferenceDir() { return std::filesystem::path(ORVALUX_TEST_SOURCE_DIR) / "reference"; }

inline void ExpectMatchesReference(const platform::RgbImage& shot, const std::string& name) {
  namespace fs = std::filesystem;
  fs::path reference = ReferenceDir() / (name + ".png");
  fs::path actual = ReferenceDir() / (name + "-ACTUAL.png");
  std::string error;
  platform::RgbImage expected;
  if (!fs::exists(reference)) {
    fs::create_directories(ReferenceDir());
    ASSERT_TRUE(platform::WritePng(reference.string(), shot, error)) << error;
    FAIL() << "new reference picture " << reference << " written: look at it, then commit it";
  }
  ASSERT_TRUE(platform::ReadPng(reference.string(), expected, error)) << error;
  size_t differing = 0;
  bool same_size = expected.width == shot.width && expected.height == shot.height;
  if (same_size)
    for (size_t i = 0; i < shot.rgb.size(); i += 3)
      if (shot.rgb[i] != expected.rgb[i] || shot.rgb[i + 1] != expected.rgb[i + 1] ||
          shot.rgb[i + 2] != expected.rgb[i + 2])
        ++differing;
  if (same_size && differing == 0) {
    std::error_code ec;
    fs::remove(actual, ec);
    return;
  }
  platform::WritePng(actual.string(), shot, error);
  FAIL() << name << ": " << (same_size ? std::to_string(differing) + " pixels differ" : std::string("size differs"))
         << " from " << reference << "; the shot is in " << actual;
}

inline void ExpectShotMatchesReference(const std::string& shot_path, const std::string& name) {
  platform::RgbImage shot;
  std::string error;
  ASSERT_TRUE(platform::ReadPng(shot_path, shot, error)) << error;
  ExpectMatchesReference(shot, name);
}

}  // namespace test
