// The palette editor: colours changed live on the whole screen, choosing a
// colour, saving "USRPAL.PAL" after the question, "USE DEFAULT" with and
// without a saved palette, and the pictures of the screen.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/module.h"
#include "platform/front_end.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "screens/setup/palette_editor.h"
#include "screens/setup_editor_fixture.h"
#include "support/headless_fixture.h"
#include "support/reference_png.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Levels = std::array<std::array<uint8_t, 3>, 16>;  // [colour] = red, green, blue

// The standard 16 VGA hues.
const Levels kStandard = {{{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                           {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};

// Record 0 empty, then 16 red, 16 green and 16 blue levels.
Bytes PaletteFile(const Levels& levels) {
  Bytes file(96, 0);
  for (int c = 0; c < 16; ++c)
    for (int k = 0; k < 3; ++k) file[size_t(48 + 16 * k + c)] = levels[size_t(c)][size_t(k)];
  return file;
}

Levels ShownLevels() {
  Levels levels{};
  for (int c = 0; c < 16; ++c) {
    const int reg = platform::Screen().Attribute(c);
    const platform::DacColour d = platform::Screen().Dac(reg);
    levels[size_t(c)] = {d.red, d.green, d.blue};
  }
  return levels;
}

std::string Clicks(int x, int y, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n";
  return s;
}
std::string ChooseColour(int j) { return Clicks(109 + 18 * j, 190, 1) + "wait 500\n"; }
constexpr int kRed = 129, kGreen = 159, kBlue = 189, kMinusY = 229, kPlusY = 321;
const std::string kUseDefault = Clicks(290, 290, 1);
// "Ja" is clicked where it covers the blue slider: the answer must not reach it.
std::string SaveAnswering(bool yes) {
  return "click 290 320\nwait 1000\nclick " + std::string(yes ? "194 250" : "400 250") + "\nwait 100\n";
}

platform::RgbImage ReadShot(const std::string& path) {
  platform::RgbImage image;
  std::string error;
  EXPECT_TRUE(platform::ReadPng(path, image, error)) << error;
  return image;
}

int16_t SliderPosition(const core::Module& m, int index) { return m.Pages[4].VSliders[size_t(index)]->Position; }

class PaletteEditorTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::RemoveFrontEnd(); }

  // The editor on a script that leaves it open at the end, over a screen
  // whose colour registers are not the standard ones.
  void Run(const std::string& script, const Levels& standard = kStandard) {
    test::WriteIconsForBoxes();
    test::WriteFile("STDPAL.PAL", PaletteFile(standard));
    test::StartHeadless("wait 100\n" + script + "end\n");
    test::PaintClientArea();
    for (int c = 0; c < 16; ++c) platform::SetDacColour(c, 7, 7, 7);
    editor.Init();
    test::RunUntilScriptEnds(editor);
  }

  test::TempDir dir;
  screens::PaletteEditor editor;
};

TEST_F(PaletteEditorTest, RedOfColourFourTurnsEveryColourFourPixelFullRedAtOnce) {
  Run(ChooseColour(4) + "shot before.png\n" + Clicks(kRed, kPlusY, 25) + "shot after.png\n" +
      Clicks(108, 171, 1));
  EXPECT_EQ(editor.QuitLoop, 1);
  const auto before = ReadShot("before.png");
  const auto after = ReadShot("after.png");
  Levels expected = kStandard;
  expected[4] = {63, 0, 0};
  EXPECT_EQ(ShownLevels(), expected);  // closing keeps the edited palette

  // Every pixel of colour 4 before shows full red after; every other pixel
  // outside the red slider looks as before.
  const platform::Rgb8 colour4 = {platform::Surface::Scale6To8(42), 0, 0};
  int red_pixels = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (x >= 120 && x <= 138 && y >= 220 && y <= 330) continue;
      const size_t i = (size_t(y) * 640 + size_t(x)) * 3;
      const bool was4 = before.rgb[i] == colour4.r && before.rgb[i + 1] == 0 && before.rgb[i + 2] == 0;
      if (was4) {
        ++red_pixels;
        ASSERT_EQ(after.rgb[i], 255) << x << "," << y;
        ASSERT_EQ(after.rgb[i + 1], 0) << x << "," << y;
        ASSERT_EQ(after.rgb[i + 2], 0) << x << "," << y;
      } else {
        ASSERT_TRUE(after.rgb[i] == before.rgb[i] && after.rgb[i + 1] == before.rgb[i + 1] &&
                    after.rgb[i + 2] == before.rgb[i + 2])
            << x << "," << y;
      }
    }
  EXPECT_GT(red_pixels, 161 * 51);  // the sample and the colour's own button
}

TEST_F(PaletteEditorTest, ChoosingAColourPutsItsLevelsOnTheSliders) {
  Levels standard = kStandard;
  standard[5] = {200, 64, 63};  // a hand-made file beyond the six bits
  Run(ChooseColour(7) + Clicks(kGreen, kMinusY, 2) + ChooseColour(5), standard);
  EXPECT_EQ(SliderPosition(editor, 0), 63);
  EXPECT_EQ(SliderPosition(editor, 1), 63);
  EXPECT_EQ(SliderPosition(editor, 2), 63);
  EXPECT_EQ(platform::Screen().Dac(5).red, 63);
  EXPECT_EQ(platform::Screen().Dac(5).green, 63);
  EXPECT_EQ(platform::Screen().Dac(7).green, 40);
  EXPECT_EQ(platform::Screen().Pixel(290, 245), 5);  // the sample
  platform::RemoveFrontEnd();

  // The sliders start at 0 whatever the colour 11 they stand for.
  screens::PaletteEditor fresh;
  test::WriteFile("STDPAL.PAL", PaletteFile(kStandard));
  test::StartHeadless("");
  fresh.Init();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(SliderPosition(fresh, k), 0);
  EXPECT_EQ(platform::Screen().Pixel(290, 245), 11);
  EXPECT_EQ(ShownLevels(), kStandard);  // opening sets the standard palette
}

TEST_F(PaletteEditorTest, SavePaletteWritesOnlyAfterJa) {
  for (bool yes : {true, false}) {
    test::TempDir own;
    screens::PaletteEditor e;
    test::WriteIconsForBoxes();
    test::WriteFile("STDPAL.PAL", PaletteFile(kStandard));
    test::StartHeadless("wait 100\n" + ChooseColour(9) + Clicks(kBlue, kMinusY, 3) + SaveAnswering(yes) + "end\n");
    e.Init();
    test::RunUntilScriptEnds(e);

    Levels edited = kStandard;
    edited[9][2] = 60;
    EXPECT_EQ(ShownLevels(), edited) << yes;
    EXPECT_EQ(SliderPosition(e, 2), 60) << yes;
    if (yes)
      EXPECT_EQ(test::ReadFile("USRPAL.PAL"), PaletteFile(edited));
    else
      EXPECT_FALSE(test::fs::exists("USRPAL.PAL"));
    platform::RemoveFrontEnd();
  }
}

TEST_F(PaletteEditorTest, UseDefaultBringsBackTheSavedPaletteOrKeepsTheEditedOne) {
  Levels saved{};
  for (int c = 0; c < 16; ++c) saved[size_t(c)] = {uint8_t(c), uint8_t(2 * c), uint8_t(3 * c)};
  test::WriteFile("USRPAL.PAL", PaletteFile(saved));
  Run(ChooseColour(4) + Clicks(kRed, kPlusY, 1) + kUseDefault);
  EXPECT_EQ(ShownLevels(), saved);
  // The sliders and the sample are not redrawn.
  EXPECT_EQ(SliderPosition(editor, 0), 43);
  EXPECT_EQ(platform::Screen().Pixel(290, 245), 4);
  platform::RemoveFrontEnd();

  // Nothing saved yet: the edited palette stays and the editor goes on.
  test::TempDir fresh;
  screens::PaletteEditor e;
  test::WriteFile("STDPAL.PAL", PaletteFile(kStandard));
  test::StartHeadless("wait 100\n" + ChooseColour(4) + Clicks(kRed, kPlusY, 1) + kUseDefault +
                      Clicks(kGreen, kPlusY, 1) + "end\n");
  test::PaintClientArea();
  e.Init();
  test::RunUntilScriptEnds(e);
  Levels edited = kStandard;
  edited[4] = {43, 1, 0};
  EXPECT_EQ(ShownLevels(), edited);
  EXPECT_EQ(e.QuitLoop, 0);
  EXPECT_FALSE(test::fs::exists("USRPAL.PAL"));
}

TEST_F(PaletteEditorTest, TheSampleFollowsADraggedWindow) {
  Run("down 200 170\nwait 100\nmove 150 120\nwait 100\nup 150 120\nwait 100\n" + Clicks(109 + 54 - 50, 140, 1));
  EXPECT_EQ(platform::Screen().Pixel(290 - 50, 245 - 50), 3);
  EXPECT_EQ(platform::Screen().Pixel(369, 269), 15);  // where the sample was
}

TEST_F(PaletteEditorTest, PicturesAsOpenedAndAfterChanges) {
  Run("shot open.png\n" + ChooseColour(1) + Clicks(kRed, kPlusY, 20) + Clicks(kGreen, kPlusY, 10) +
      ChooseColour(14) + Clicks(kBlue, kPlusY, 12) + "shot changed.png\n");
  test::ExpectShotMatchesReference((dir.path() / "open.png").string(), "palette_editor");
  test::ExpectShotMatchesReference((dir.path() / "changed.png").string(), "palette_editor_changed");
}

}  // namespace
