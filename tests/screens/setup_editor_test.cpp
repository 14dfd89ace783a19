// The set-up editor: what each slider stores and shows, the lamp slider
// following the lamp count, saving after the question, the palette switch,
// a damaged "LICHT.SUP", and the pictures of the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/module.h"
#include "platform/front_end.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "screens/setup/setup_editor.h"
#include "support/headless_fixture.h"
#include "screens/setup_editor_fixture.h"
#include "support/reference_png.h"
#include "ui/field.h"
#include "ui/window.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Record 1 of "LICHT.SUP": 8 lamps A..H, lamp 1 on channel 3, a reserved
// byte that must travel unchanged.
Bytes FirstSetup() {
  // Byte layout of the 27-byte record, which the offsets in the tests below rely on: 0 lamp count,
  // 1..8 letters, 9..16 colours, 17..24 channels, 25 palette switch, 26 the reserved byte. Lamp n
  // has its values at n, 8 + n and 16 + n.
  Bytes r(27, 0);
  r[0] = 8;
  const uint8_t colours[8] = {9, 10, 11, 12, 13, 14, 5, 6};
  const uint8_t channels[8] = {3, 1, 2, 0, 4, 5, 6, 7};
  for (int i = 0; i < 8; ++i) {
    r[1 + i] = uint8_t('A' + i);
    r[9 + i] = colours[i];
    r[17 + i] = channels[i];
  }
  r[25] = 0;
  r[26] = 0x5A;
  return r;
}

// Two records of 27 bytes: record 0 stays all zero and the set-up goes into record 1. The tests
// compare whole files, so a stray write to record 0 fails them too.
Bytes SetupFile(const Bytes& record) {
  Bytes file(54, 0);
  for (size_t i = 0; i < 27; ++i) file[27 + i] = record[i];
  return file;
}

// Presses and their releases on the sliders' buttons, as the user makes them.
std::string Clicks(int x, int y, int n) {
  // With n = 0 the result is empty, which gives a run without any press on that button.
  std::string s;
  for (int k = 0; k < n; ++k) s += "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n";
  return s;
}

// Minus and plus buttons of each slider, the window where Setup opens it.
const std::string kCountMinus = "249 159", kCountPlus = "351 159";
const std::string kPortMinus = "249 184", kPortPlus = "351 184";
const std::string kLampMinus = "249 209", kLampPlus = "351 209";
const std::string kColourMinus = "185 249", kColourPlus = "185 311";
const std::string kLetterMinus = "297 249", kLetterPlus = "297 311";
const std::string kChannelMinus = "405 249", kChannelPlus = "405 311";

// Takes a button as the "x y" text of the constants above: "249 159" is split at the space into
// 249 and 159.
std::string Clicks(const std::string& at, int n) {
  const auto space = at.find(' ');
  return Clicks(std::stoi(at.substr(0, space)), std::stoi(at.substr(space + 1)), n);
}

// "Ja" is clicked where it covers the colour slider's minus button and
// "Nein" where it covers the channel slider's: the answer must not reach them.
std::string SaveAnswering(bool yes) {
  return "click 330 343\nwait 1000\nclick " + std::string(yes ? "193 250" : "400 250") + "\nwait 100\n";
}

struct BoxColours {
  int text, box, light, dark;
};
// kUpper fits the boxes at x = 370 (lamp count, port, lamp), kLower those in the row at y = 255
// (colour, letter, channel). With the wrong set the redraw in BoxShows differs even when the text
// is right.
constexpr BoxColours kUpper{15, 8, 0, 7}, kLower{15, 3, 0, 11};

// Both corners are included, so (0, 0)-(639, 479) yields 640 x 480 values.
std::vector<uint8_t> Pixels(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels.push_back(platform::Screen().Pixel(x, y));
  return pixels;
}

// Whether the 4-wide value box at (x, y) shows text: the box is drawn again
// with that text and the pixels are compared.
bool BoxShows(int x, int y, const BoxColours& c, const std::string& text) {
  // An empty title makes this the x where the value itself starts. The compared area reaches 4
  // pixels left of and above it, so the box's surroundings count as well as its digits.
  const int tx = ui::FieldTextX(x, "");
  const auto before = Pixels(tx - 4, y - 4, tx + 36, y + 12);
  // This draws on the live screen and is not undone: after a mismatch the box holds the expected
  // text, and asking again about the same text would then succeed.
  ui::ShowText(x, y, c.text, c.box, c.light, c.dark, "", text, 4);
  return Pixels(tx - 4, y - 4, tx + 36, y + 12) == before;
}

// Looks through the vertical sliders of page 4 first, then the horizontal ones. An unknown id
// throws, so a renamed slider ends the test with its name instead of returning a dangling
// reference.
const core::Slider& SliderNamed(const core::Module& m, const std::string& id) {
  const core::Page& page = m.Pages[4];
  for (const auto* list : {&page.VSliders, &page.HSliders})
    for (const auto& s : *list)
      if (s->Id == id) return *s;
  throw std::runtime_error("no slider " + id);
}

class SetupEditorTest : public ::testing::Test {
 protected:
  // Also runs after tests that have already removed the front end themselves, so removing it twice
  // has to be harmless.
  void TearDown() override { platform::RemoveFrontEnd(); }

  // The editor on a script that leaves it open at the end.
  void Run(const std::string& script, const Bytes& record = FirstSetup()) {
    // The icons and the set-up file have to be on disk before Init, and the ground is painted
    // before the editor opens over it. Tests that call Run in a loop use the same editor object
    // again, so Init must take every value afresh from the new file.
    test::WriteIconsForBoxes();
    test::WriteFile("LICHT.SUP", SetupFile(record));
    test::StartHeadless("wait 100\n" + script + "end\n");
    test::PaintClientArea();
    editor.Init();
    test::RunUntilScriptEnds(editor);
  }

  Bytes Saved() const { return test::ReadFile(dir.path() / "LICHT.SUP"); }

  // Declared before the editor, so the directory exists before the editor is built and outlives
  // it.
  test::TempDir dir;
  screens::SetupEditor editor;
};

TEST_F(SetupEditorTest, SlidersStoreAndShowTheirValues) {
  struct Shown {
    int x, y;
    BoxColours colours;
    std::string text;
  };
  struct Case {
    const char* name;
    std::string actions;
    std::vector<std::pair<int, uint8_t>> changed;  // record offset, value
    std::vector<Shown> shown;
  };
  // Each slider counts from 0, the stored values do not. Five clicks down from 8 lamps give
  // position 2, which is 3 lamps. The runs of 9, 14, 26 and 4 clicks go past the end of the range
  // and must stop there. The last case edits lamp 3, so its bytes lie two further on: colour 11
  // becomes 12 at offset 11, 'C' becomes 'B' at 3, channel 2 becomes 3 at 19 and is shown as 4.
  const Case cases[] = {
      {"SetAnzLamp 2 gives 3 lamps", Clicks(kCountMinus, 5), {{0, 3}}, {{370, 155, kUpper, "3"}}},
      {"SetAnzLamp 0 gives 1 lamp", Clicks(kCountMinus, 9), {{0, 1}}, {{370, 155, kUpper, "1"}}},
      {"SetFarbe 0 stores 2", Clicks(kColourMinus, 14), {{9, 2}}, {{116, 255, kLower, "2"}}},
      {"SetFarbe 13 stores 15", Clicks(kColourPlus, 14), {{9, 15}}, {{116, 255, kLower, "15"}}},
      {"SetKennung 25 stores Z", Clicks(kLetterPlus, 26), {{1, 'Z'}}, {{212, 255, kLower, "Z"}}},
      {"SetKanal 0 stores 0 shown as 1", Clicks(kChannelMinus, 4), {{17, 0}}, {{336, 255, kLower, "1"}}},
      {"SetLampe 2 edits lamp 3",
       Clicks(kLampPlus, 2) + Clicks(kColourPlus, 1) + Clicks(kLetterMinus, 1) + Clicks(kChannelPlus, 1),
       {{11, 12}, {3, 'B'}, {19, 3}},
       {{370, 205, kUpper, "3"}, {116, 255, kLower, "12"}, {212, 255, kLower, "B"}, {336, 255, kLower, "4"}}},
  };
  for (const Case& c : cases) {
    // Every case has its own directory and editor, so no value can carry over from the case
    // before; the fixture's own pair stays unused here.
    test::TempDir own;
    test::WriteIconsForBoxes();
    screens::SetupEditor e;
    test::WriteFile("LICHT.SUP", SetupFile(FirstSetup()));
    test::StartHeadless("wait 100\n" + c.actions + SaveAnswering(true) + "end\n");
    test::PaintClientArea();
    e.Init();
    test::RunUntilScriptEnds(e);

    // Offsets not listed in the case keep their first value, so a slider that touches a
    // neighbouring byte or the reserved one is caught.
    Bytes expected = FirstSetup();
    for (auto [offset, value] : c.changed) expected[size_t(offset)] = value;
    EXPECT_EQ(test::ReadFile("LICHT.SUP"), SetupFile(expected)) << c.name;
    for (const Shown& s : c.shown) EXPECT_TRUE(BoxShows(s.x, s.y, s.colours, s.text)) << c.name << ": " << s.text;
    platform::RemoveFrontEnd();
  }
}

TEST_F(SetupEditorTest, OneLampLeavesTheLampSliderASinglePosition) {
  Bytes one = FirstSetup();
  one[0] = 1;
  // With one lamp the slider has nowhere to go, so both clicks on plus must leave it at position
  // 0.
  Run(Clicks(kLampPlus, 2), one);
  const core::Slider& lamp = SliderNamed(editor, "SetLampe");
  EXPECT_EQ(lamp.Range, 0);
  EXPECT_EQ(lamp.Position, 0);
  EXPECT_EQ(lamp.Thumb.x1, 258);  // right after the minus button
  EXPECT_TRUE(BoxShows(370, 205, kUpper, "1"));
  // The first run's front end goes before StartHeadless sets up the second; TearDown removes that
  // one.
  platform::RemoveFrontEnd();

  screens::SetupEditor lowered;
  test::WriteFile("LICHT.SUP", SetupFile(FirstSetup()));
  // The same end state reached from the other side: lamp 4 is selected, then seven clicks take the
  // count from 8 to 1, which must pull the lamp slider back to lamp 1.
  test::StartHeadless("wait 100\n" + Clicks(kLampPlus, 3) + Clicks(kCountMinus, 7) + "end\n");
  lowered.Init();
  test::RunUntilScriptEnds(lowered);
  const core::Slider& after = SliderNamed(lowered, "SetLampe");
  EXPECT_EQ(after.Range, 0);
  EXPECT_EQ(after.Thumb.x1, 258);
  EXPECT_TRUE(BoxShows(370, 155, kUpper, "1"));
  EXPECT_TRUE(BoxShows(370, 205, kUpper, "1"));
}

TEST_F(SetupEditorTest, LoweringTheLampCountShowsLampOneAndKeepsTheOthers) {
  // Lamp 7 is selected when the count drops to 3, so the selection no longer exists and the editor
  // has to fall back to lamp 1.
  Run(Clicks(kLampPlus, 6) + Clicks(kCountMinus, 5) + SaveAnswering(true));
  const core::Slider& lamp = SliderNamed(editor, "SetLampe");
  // The range is the highest position, one less than the lamp count.
  EXPECT_EQ(lamp.Range, 2);
  EXPECT_EQ(lamp.Position, 0);
  EXPECT_TRUE(BoxShows(370, 155, kUpper, "3"));
  EXPECT_TRUE(BoxShows(370, 205, kUpper, "1"));
  EXPECT_TRUE(BoxShows(116, 255, kLower, "9"));
  EXPECT_TRUE(BoxShows(212, 255, kLower, "A"));
  EXPECT_TRUE(BoxShows(336, 255, kLower, "4"));
  // The three lower sliders must move to lamp 1's values along with the boxes: colour 9 is
  // position 9 - 2 = 7, 'A' is 0, channel 3 is 3 though its box says 4.
  EXPECT_EQ(SliderNamed(editor, "SetFarbe").Position, 7);
  EXPECT_EQ(SliderNamed(editor, "SetKennung").Position, 0);
  EXPECT_EQ(SliderNamed(editor, "SetKanal").Position, 3);

  // Only the count byte differs: lamps 4 to 8 drop out of use but keep their letters, colours and
  // channels in the file.
  Bytes expected = FirstSetup();
  expected[0] = 3;
  EXPECT_EQ(Saved(), SetupFile(expected));
}

TEST_F(SetupEditorTest, ThePortSliderOnlyChangesItsText) {
  struct Case {
    std::string actions, text;
  };
  const Case cases[] = {{Clicks(kPortPlus, 1), "289H"}, {Clicks(kPortPlus, 1) + Clicks(kPortMinus, 1), "287H"}};
  for (const Case& c : cases) {
    Run(c.actions + SaveAnswering(true));
    EXPECT_TRUE(BoxShows(370, 180, kUpper, c.text)) << c.text;
    // The port has no byte in the record, so even after answering "Ja" the file equals the one the
    // run started with.
    EXPECT_EQ(Saved(), SetupFile(FirstSetup())) << c.text;
    platform::RemoveFrontEnd();
  }
}

TEST_F(SetupEditorTest, NeinWritesNothingAndKeepsTheEditedValuesShown) {
  Run(Clicks(kChannelPlus, 2) + SaveAnswering(false));
  EXPECT_EQ(Saved(), SetupFile(FirstSetup()));
  // Channel 3 raised twice is 5, shown as 6. The edit survives the "Nein" in the editor while the
  // file keeps 3.
  EXPECT_EQ(SliderNamed(editor, "SetKanal").Position, 5);
  EXPECT_TRUE(BoxShows(336, 255, kLower, "6"));
  EXPECT_EQ(editor.QuitLoop, 0);
}

TEST_F(SetupEditorTest, ClosingDropsTheChangesAndGivesTheScreenBack) {
  Run(Clicks(kChannelPlus, 2) + "click 108 121\nwait 100\n");
  // The click on the close button ends the editor without the question, so the raised channel is
  // lost.
  EXPECT_EQ(editor.QuitLoop, 1);
  EXPECT_EQ(Saved(), SetupFile(FirstSetup()));
  const auto screen = Pixels(0, 0, 639, 479);
  // Every pixel must be back to the 15 that PaintClientArea laid down before the editor opened;
  // one leftover pixel of the window fails this.
  EXPECT_EQ(std::count(screen.begin(), screen.end(), uint8_t(15)), long(screen.size()));
}

TEST_F(SetupEditorTest, ThePaletteSwitchTogglesAndIsSaved) {
  struct Case {
    uint8_t on_at_start;
    int clicks;
    uint8_t saved;
  };
  // The cases without a click check that saving alone keeps the switch as loaded, both off and on.
  const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 0}, {1, 0, 1}, {1, 1, 0}};
  for (const Case& c : cases) {
    Bytes start = FirstSetup();
    start[25] = c.on_at_start;
    Run(Clicks(272, 383, c.clicks) + SaveAnswering(true), start);
    Bytes expected = start;
    expected[25] = c.saved;
    EXPECT_EQ(Saved(), SetupFile(expected)) << int(c.on_at_start) << " clicked " << c.clicks;
    // Pressed: the dark line along the top, the light one along the right.
    EXPECT_EQ(platform::Screen().Pixel(272, 376), c.saved ? 8 : 15);
    EXPECT_EQ(platform::Screen().Pixel(280, 383), c.saved ? 15 : 8);
    platform::RemoveFrontEnd();
  }
}

TEST_F(SetupEditorTest, ADamagedSetUpIsShownInRange) {
  // Each value is brought to the nearest one its slider can show: count 0 to 1, letter 0 to "A",
  // colour 200 to 15 (position 13), channel 9 to 7 (shown as 8). The switch is different: 7 counts
  // as off, not as on.
  Bytes damaged(27, 0);
  damaged[0] = 0;
  damaged[1] = 0;     // letter below "A"
  damaged[9] = 200;   // colour beyond the palette
  damaged[17] = 9;    // channel beyond the byte
  damaged[25] = 7;
  Run("", damaged);
  EXPECT_TRUE(BoxShows(370, 155, kUpper, "1"));
  EXPECT_TRUE(BoxShows(116, 255, kLower, "15"));
  EXPECT_TRUE(BoxShows(212, 255, kLower, "A"));
  EXPECT_TRUE(BoxShows(336, 255, kLower, "8"));
  EXPECT_EQ(SliderNamed(editor, "SetAnzLamp").Position, 0);
  EXPECT_EQ(SliderNamed(editor, "SetLampe").Range, 0);
  EXPECT_EQ(SliderNamed(editor, "SetFarbe").Position, 13);
  EXPECT_EQ(SliderNamed(editor, "SetKennung").Position, 0);
  EXPECT_EQ(SliderNamed(editor, "SetKanal").Position, 7);
  EXPECT_EQ(platform::Screen().Pixel(272, 376), 15) << "the palette switch shows off";
}

TEST_F(SetupEditorTest, ADamagedSetUpIsSavedAsItIsShown) {
  // Every lamp's letter, colour and channel out of range.
  auto damaged = [](uint8_t count) {
    Bytes r = FirstSetup();
    r[0] = count;
    // Includes the direct neighbours of the range, '@' below 'A' and '[' above 'Z'. Small letters
    // are not turned into capitals but cut like any code above 'Z', so 'a' becomes 'Z'.
    const uint8_t letters[8] = {0, '!', 'a', 255, '@', '[', 'z', 200};
    const uint8_t colours[8] = {0, 1, 16, 255, 0, 1, 16, 200};
    const uint8_t channels[8] = {8, 9, 255, 100, 8, 9, 255, 12};
    for (int i = 0; i < 8; ++i) {
      r[1 + i] = letters[i];
      r[9 + i] = colours[i];
      r[17 + i] = channels[i];
    }
    r[25] = 2;
    return r;
  };
  // What the editor shows for lamps 1..n, the rest as they were.
  auto shown = [](Bytes r, int n) {
    const uint8_t letters[8] = {'A', 'A', 'Z', 'Z', 'A', 'Z', 'Z', 'Z'};
    const uint8_t colours[8] = {2, 2, 15, 15, 2, 2, 15, 15};
    // The count set here is provisional; the caller puts the shown count over it, since the two
    // can differ.
    r[0] = uint8_t(n);
    for (int i = 0; i < n; ++i) {
      r[1 + i] = letters[i];
      r[9 + i] = colours[i];
      r[17 + i] = 7;
    }
    // The damaged record has 2 here, which is shown as off and so is saved as 0.
    r[25] = 0;
    return r;
  };
  struct Case {
    uint8_t count;
    std::string actions;
    int shown_count;
    // Can exceed shown_count: in the last case the count goes from 1 up to 8 and down to 3, so all
    // eight lamps have been in use and are saved corrected, though only three remain.
    int saved_lamps;  // lamps taken as shown
  };
  const Case cases[] = {
      {0, "", 1, 1},
      {9, "", 8, 8},
      {200, "", 8, 8},
      // Lamps beyond the count stay until a larger count shows them.
      {0, Clicks(kCountPlus, 2), 3, 3},
      {1, Clicks(kCountPlus, 7) + Clicks(kCountMinus, 5), 3, 8},
  };
  for (const Case& c : cases) {
    // The second number is the length of the script text, which is enough to tell the cases with
    // clicks from those without.
    SCOPED_TRACE("lamp count " + std::to_string(c.count) + " after " + std::to_string(c.actions.size()));
    Run(c.actions + SaveAnswering(true), damaged(c.count));
    EXPECT_TRUE(BoxShows(370, 155, kUpper, std::to_string(c.shown_count)));
    Bytes expected = shown(damaged(c.count), c.saved_lamps);
    expected[0] = uint8_t(c.shown_count);
    EXPECT_EQ(Saved(), SetupFile(expected));
    platform::RemoveFrontEnd();
  }
}

TEST_F(SetupEditorTest, WhatTheCommandsDrawFollowsADraggedWindow) {
  // The title bar is dragged from (200, 120) to (150, 70), so the plus buttons of colour and
  // channel are then clicked 50 pixels further left and up.
  Run("down 200 120\nwait 100\nmove 150 70\nwait 100\nup 150 70\nwait 100\n" + Clicks(185 - 50, 311 - 50, 1) +
      Clicks(405 - 50, 311 - 50, 1));
  const ui::Offset moved = ui::WindowOffset(editor, 4);
  // Asserted rather than expected, because all positions below assume exactly this shift.
  ASSERT_EQ(moved.dx, -50);
  ASSERT_EQ(moved.dy, -50);
  // Lamp 1's colour 9 plus one click is 10, and its channel 3 becomes 4, shown as 5. Text drawn at
  // the old place would miss these boxes.
  EXPECT_TRUE(BoxShows(116 - 50, 255 - 50, kLower, "10"));
  EXPECT_TRUE(BoxShows(336 - 50, 255 - 50, kLower, "5"));
  EXPECT_EQ(platform::Screen().Pixel(211 - 50 + 3, 335 - 50 + 14), 10);  // the example lamp
}

TEST_F(SetupEditorTest, PicturesAsOpenedAndAfterChanges) {
  // Both pictures are taken within one script, the first before any click. At the second, the
  // count is 5, and lamp 2 has colour 13, letter "L" and channel 3 (shown as 4), with the port one
  // step up and the palette switch on.
  Run("shot open.png\n" + Clicks(kCountMinus, 3) + Clicks(kLampPlus, 1) + Clicks(kColourPlus, 3) +
      Clicks(kLetterPlus, 10) + Clicks(kChannelPlus, 2) + Clicks(kPortPlus, 1) + Clicks(272, 383, 1) +
      "shot changed.png\n");
  test::ExpectShotMatchesReference((dir.path() / "open.png").string(), "setup_editor");
  test::ExpectShotMatchesReference((dir.path() / "changed.png").string(), "setup_editor_changed");
}

}  // namespace
