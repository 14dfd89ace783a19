// The switcher in the real program, opened from the main menu: it starts
// from dark lamps whatever a player left, each switch drives its own bit,
// and closing it leaves the lamps as they were switched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/show_run.h"
#include "support/reference_png.h"

namespace {

using test::e2e::LampWrite;

// Switch k's button (30 x 24) at (110 + 40 (k - 1), 210); the close button
// (100, 182)-(117, 200).
std::string Switch(int k) { return "click " + std::to_string(125 + 40 * (k - 1)) + " 222\nwait 300\n"; }
const std::string kClose = "click 108 191\nwait 500\n";

class SwitcherRun : public test::e2e::ShowRun {};

std::vector<int> Bytes(const std::vector<LampWrite>& log) {
  std::vector<int> bytes;
  for (const LampWrite& w : log) bytes.push_back(w.byte);
  return bytes;
}

TEST_F(SwitcherRun, OpeningDarkensTheLampsAPlayerLeftLit) {
  // The random player with Blau at 99 % and no dark phase leaves lamp bit 2
  // lit when it is stopped.
  Run("wait 1500\n" + test::e2e::kPlay3 + test::e2e::TypeInto("224 124", "99") + test::e2e::TypeInto("359 124", "0") +
      test::e2e::TypeInto("224 144", "0") + test::e2e::TypeInto("359 144", "0") + test::e2e::TypeInto("224 164", "0") +
      test::e2e::TypeInto("359 164", "0") + test::e2e::TypeInto("280 214", "0") + "click 180 250\nwait 350\n" +
      "click 500 300\nwait 300\nclick 108 91\nwait 500\n" + test::e2e::kSwitcher + "end\n");
  const std::vector<int> bytes = Bytes(LampLog());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[bytes.size() - 2], 2) << "left by the random player";
  EXPECT_EQ(bytes.back(), 0) << "the switcher opened";
}

TEST_F(SwitcherRun, EachSwitchSetsAndClearsItsBitAndClosingKeepsTheLamps) {
  Run("wait 1500\n" + test::e2e::kSwitcher + Switch(1) + Switch(7) + Switch(1) + Switch(7) + Switch(2) + Switch(3) +
      "shot two_on.png\n" + kClose + "shot closed.png\nend\n");
  EXPECT_EQ(Bytes(LampLog()), (std::vector<int>{0, 2, 3, 1, 0, 4, 12})) << "1 and 7 on give 3, 1 off again 1";
  test::ExpectShotMatchesReference(Path("two_on.png"), "switcher_two_on");
  test::ExpectShotMatchesReference(Path("closed.png"), "switcher_closed_lamps_kept");
}

}  // namespace
