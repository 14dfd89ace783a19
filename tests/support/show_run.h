/*
 * Gives each test a show directory of its own, filled by the constructor before the test body
 * starts. A test may replace files with Write, then calls RunScript, and afterwards looks at the
 * results through Read, ReadText or Shot, all of which resolve names against that directory.
 */
#pragma once
// A show directory with the shipped data in which the real program runs a
// headless script; what it wrote is read back from there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "support/headless_fixture.h"
#include "support/run_binary.h"

namespace test {

class ShowRun : public ::testing::Test {
 protected:
  ShowRun() { CopyAllShipped(show_.path()); }

  RunResult RunScript(const std::string& script) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts. A second call overwrites it.
    std::ofstream(show_.path() / "run.txt", std::ios::binary) << script;
    RunSpec launch;
    launch.args = {"--script", "run.txt", "--tone-log", "tone.log"};
    launch.cwd = show_.path().string();
    return RunBinary(launch);
  }
  std::vector<uint8_t> Read(const std::string& name) { return ReadFile(show_.path() / name); }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) { WriteFile(show_.path() / name, bytes); }
  std::string ReadText(const std::string& name) {
    std::ifstream in(show_.path() / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::string Path(const std::string& name) const { return (show_.path() / name).string(); }
  platform::RgbImage Shot(const std::string& name) {
    platform::RgbImage image;
    std::string error;
    // A failed read marks the test failed but does not stop it.
    EXPECT_TRUE(platform::ReadPng(Path(name), image, error)) << error;
    return image;
  }

  TempDir show_;
};

}  // namespace test
