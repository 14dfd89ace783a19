// Where the analyser draws a reading, and how a new amplitude factor keeps
// the zero offset in reading units, a factor of 0 included.

#include <gtest/gtest.h>

#include "screens/sound/analyser_window.h"

namespace {

using screens::AnalyserWindow;

AnalyserWindow Opened() { return AnalyserWindow{}; }  // the values "Taste4" sets

TEST(AnalyserTrace, ALargerReadingDrawsHigherAndTheTraceIsClamped) {
  AnalyserWindow a = Opened();
  struct Case {
    int reading, y;
  } cases[] = {{128, 250}, {129, 249}, {31, 347}, {30, 347}, {1, 347}, {255, 123}};
  for (const Case& c : cases) EXPECT_EQ(a.TraceY(c.reading), c.y) << c.reading;
  a.ChangeAmplitude(400);
  EXPECT_EQ(a.CalWert, 512);
  EXPECT_EQ(a.TraceY(255), 97) << "250 + 512 - 1020 lies above the top";
}

TEST(AnalyserTrace, TheOffsetKeepsItsValueInReadingUnits) {
  struct Case {
    std::vector<int16_t> positions;  // U(X) set one after the other
    int16_t cal_wert;
    double factor;
  } cases[] = {
      {{200}, 256, 2.0},
      {{100}, 128, 1.0},
      {{50}, 64, 0.5},
      {{200, 100}, 128, 1.0},
      {{0}, 128, 0.0},           // no division by 0 next time, and nothing lost
      {{0, 100}, 128, 1.0},
      {{0, 0, 300}, 384, 3.0},
      {{400, 0, 400}, 512, 4.0},
  };
  for (const Case& c : cases) {
    AnalyserWindow a = Opened();
    for (int16_t p : c.positions) a.ChangeAmplitude(p);
    EXPECT_EQ(a.CalWert, c.cal_wert) << c.positions.size() << " changes, last " << c.positions.back();
    EXPECT_DOUBLE_EQ(a.AnalFactor, c.factor);
  }
  AnalyserWindow flat = Opened();
  flat.ChangeAmplitude(0);
  EXPECT_EQ(flat.TraceY(255), 347) << "a factor of 0 draws every reading at the offset, here below the trace";
}

}  // namespace
