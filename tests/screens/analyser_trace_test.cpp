// Where the analyser draws a reading, and how a new amplitude factor keeps
// the zero offset in reading units, a factor of 0 included: there the trace
// lies on the zero line, and the offset comes back with the next factor.

#include <gtest/gtest.h>

#include <vector>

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
      {{0}, 0, 0.0},             // 128 x 0 pixels
      {{0, 100}, 128, 1.0},      // no division by 0, and nothing lost
      {{0, 0, 300}, 384, 3.0},
      {{400, 0, 400}, 512, 4.0},
  };
  for (const Case& c : cases) {
    AnalyserWindow a = Opened();
    for (int16_t p : c.positions) a.ChangeAmplitude(p);
    EXPECT_EQ(a.CalWert, c.cal_wert) << c.positions.size() << " changes, last " << c.positions.back();
    EXPECT_DOUBLE_EQ(a.AnalFactor, c.factor);
  }
}

TEST(AnalyserTrace, AtFactorZeroEveryReadingDrawsOnTheZeroLineUntilTheOffsetIsMoved) {
  for (const std::vector<int16_t>& way : {std::vector<int16_t>{0}, {200, 0}, {400, 0, 0}}) {
    AnalyserWindow a = Opened();
    for (int16_t p : way) a.ChangeAmplitude(p);
    for (int reading : {1, 31, 128, 255}) EXPECT_EQ(a.TraceY(reading), 250) << reading << " after " << way.size();
  }
  // The slider moves the flat trace in pixels; the offset held in reading
  // units still comes back with the next factor.
  AnalyserWindow a = Opened();
  a.ChangeAmplitude(0);
  a.SetCalWert(40);
  EXPECT_EQ(a.TraceY(200), 290);
  a.ChangeAmplitude(100);
  EXPECT_EQ(a.CalWert, 128);
  EXPECT_EQ(a.TraceY(128), 250);
}

}  // namespace
