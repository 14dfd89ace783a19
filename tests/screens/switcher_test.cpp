// The switcher run in-process: the bit and indicator of every switch, and
// indicators that follow a dragged window.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lamps/lamp_output.h"
#include "platform/surface.h"
#include "screens/light/switcher.h"
#include "screens/screen_fixture.h"
#include "support/headless_fixture.h"
#include "ui/window.h"

namespace {

using screens::Switcher;

// Switch k's button (16 x 16 in the fixture) at (110 + 40 (k - 1), 210);
// its indicator (120 + 40 (k - 1), 240)-(130 + 40 (k - 1), 245).
std::string Switch(int k, int dx = 0, int dy = 0) {
  return "click " + std::to_string(118 + 40 * (k - 1) + dx) + " " + std::to_string(218 + dy) + "\nwait 300\n";
}
int Indicator(int k, int dx = 0, int dy = 0) { return platform::Screen().Pixel(125 + 40 * (k - 1) + dx, 243 + dy); }

class SwitcherTest : public test::light::ScreenTest {
 protected:
  std::unique_ptr<Switcher> Run(const std::string& script) {
    test::StartHeadless("wait 100\n" + script);
    lamps::SetLamps(0xFF);
    auto switcher = std::make_unique<Switcher>();
    switcher->Init();
    test::RunUntilScriptEnds(*switcher);
    return switcher;
  }
};

TEST_F(SwitcherTest, EachSwitchDrivesItsOwnBitAndLightsItsIndicator) {
  constexpr int kBit[8] = {0, 2, 4, 8, 16, 32, 64, 1};
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE("switch " + std::to_string(k));
    auto switcher = Run(Switch(k) + "end\n");
    EXPECT_EQ(lamps::GetLamps(), kBit[k]) << "from the dark lamps of the start";
    EXPECT_EQ(switcher->SwitchOn[size_t(k - 1)], 1);
    for (int j = 1; j <= 7; ++j) EXPECT_EQ(Indicator(j), j == k ? 10 : 8) << "indicator " << j;
    platform::RemoveFrontEnd();
  }
  auto switcher = Run(Switch(4) + Switch(4) + "end\n");
  EXPECT_EQ(lamps::GetLamps(), 0);
  EXPECT_EQ(Indicator(4), 8) << "off again";
}

TEST_F(SwitcherTest, TheIndicatorsFollowADraggedWindow) {
  // The title bar dragged by (30, 40), then switch 5 at its new place.
  auto switcher = Run("down 250 191\nwait 100\nmove 280 231\nwait 100\nup 280 231\nwait 100\n" + Switch(5, 30, 40) +
                      "end\n");
  ASSERT_EQ(ui::WindowOffset(*switcher, 4).dx, 30);
  EXPECT_EQ(lamps::GetLamps(), 32);
  EXPECT_EQ(Indicator(5, 30, 40), 10);
}

}  // namespace
