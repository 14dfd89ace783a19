// How a run that stops is reported: the seam main runs the program through.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <string>

#include "platform/exit_report.h"
#include "platform/graphics.h"
#include "platform/run_error.h"

namespace {

TEST(StartupErrorReport, EachWayOutGivesItsCodeAndItsLines) {
  struct Case {
    const char* name;
    std::function<void()> body;
    int code;
    const char* err;
  } cases[] = {
      {"normal end", [] {}, 0, ""},
      {"run-time error with detail", [] { platform::RunError(100, "LICHT.SUP: read past the end"); }, 100,
       "Runtime error 100\nLICHT.SUP: read past the end\n"},
      {"run-time error alone", [] { platform::RunError(2); }, 2, "Runtime error 2\n"},
      {"window closed", [] { throw platform::ExitProgram(0); }, 0, ""},
      {"stopped with a reason", [] { throw platform::ExitProgram(1, "shot x.png: cannot write"); }, 1,
       "shot x.png: cannot write\n"},
      {"out of memory", [] { throw std::bad_alloc(); }, 203, "Runtime error 203\nout of memory\n"},
  };
  for (const Case& c : cases) {
    platform::EnterGraphics();
    std::ostringstream err;
    EXPECT_EQ(platform::RunAndReport(c.body, err), c.code) << c.name;
    EXPECT_EQ(err.str(), c.err) << c.name;
  }
}

TEST(StartupErrorReport, GraphicsModeIsLeftBeforeTheReport) {
  platform::EnterGraphics();
  std::ostringstream err;
  bool in_graphics_when_reported = true;
  struct Probe : std::streambuf {
    bool* flag;
    explicit Probe(bool* f) : flag(f) {}
    int overflow(int c) override {
      *flag = platform::InGraphics();
      return c;
    }
  } probe(&in_graphics_when_reported);
  std::ostream probe_stream(&probe);
  EXPECT_EQ(platform::RunAndReport([] { platform::RunError(5, "Open.SST"); }, probe_stream), 5);
  EXPECT_FALSE(in_graphics_when_reported);
  EXPECT_FALSE(platform::InGraphics());
}

}  // namespace
