/*
 * Checks sliders without a real screen: a script supplies mouse events, a RecordingModule collects
 * the commands, and drawn pixels are read back. Each test calls StartHeadless first, then sets
 * CurrentPage, then adds its slider, because adding draws it at once and hangs it on the current
 * page. SliderTest repeats its cases for both orientations, so the helpers take points along and
 * across the axis and turn them into x and y. SliderPageTest covers moves made by the program, an
 * empty range and a page freed during its own click.
 */
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/png_file.h"
#include "platform/timing.h"
#include "support/headless_fixture.h"
#include "ui/slider.h"

namespace {

// The release after a click that no widget waits for is an event of its
// own and answered with "NoEvent"; the tests look at the widget commands.
std::vector<std::string> Fired(const std::vector<std::string>& commands) {
  // Order and duplicates stay, so a slider that delivers twice for one click shows up as two
  // entries.
  std::vector<std::string> fired;
  for (const auto& c : commands)
    if (c != "NoEvent") fired.push_back(c);
  return fired;
}

// Both sliders run from 100 to 300 along their axis and lie at 300 across
// it: Range 10, Step 1, PageStep 10, at 5, so the thumb starts 73 pixels
// after the minus button (round(146 / 10 * 5)).
constexpr int kFrom = 100, kTo = 300, kAcross = 300;

// The two calls order their coordinates differently: across, from, to for the vertical slider, but
// from, to, across for the horizontal one. All are ints, so the compiler would not notice a swap.
void AddTestSlider(core::Module& m, bool vertical, int range, int position, const char* id, int across = kAcross) {
  if (vertical)
    ui::AddVSlider(m, across, kFrom, kTo, 1, 10, range, position, id);
  else
    ui::AddHSlider(m, kFrom, kTo, across, 1, 10, range, position, id);
}

// The page owns the slider, so the reference is good until the page's widgets are freed.
core::Slider& Newest(core::Module& m, bool vertical) { return vertical ? *m.NewVSlider : *m.NewHSlider; }

// A point or a pixel given along and across the slider's axis.
std::string ClickAt(bool vertical, int along, int across = kAcross + 9) {
  // A slider is 18 pixels thick from edge to edge, so across + 9 hits its middle. Along 290 gives
  // "click 309 290" when vertical and "click 290 309" when horizontal.
  return vertical ? "click " + std::to_string(across) + " " + std::to_string(along) + "\n"
                  : "click " + std::to_string(along) + " " + std::to_string(across) + "\n";
}
int PixelAt(bool vertical, int along, int across) {
  return vertical ? platform::GetPixel(across, along) : platform::GetPixel(along, across);
}
int ThumbStart(const core::Slider& s) { return s.Vertical ? s.Thumb.y1 : s.Thumb.x1; }

// The raised grey thumb starting at along, and the dark track elsewhere.
void ExpectThumbDrawnAt(bool vertical, int along) {
  // Outline at 0, light edge at 1, grey middle at 9, dark edge at 17. The track has colour 8 like
  // the dark edge, so a check for bare track must look where the thumb would be grey.
  EXPECT_EQ(PixelAt(vertical, along, kAcross), 0);
  EXPECT_EQ(PixelAt(vertical, along + 1, kAcross + 9), 15);
  EXPECT_EQ(PixelAt(vertical, along + 9, kAcross + 1), 15);
  EXPECT_EQ(PixelAt(vertical, along + 9, kAcross + 9), 7);
  EXPECT_EQ(PixelAt(vertical, along + 9, kAcross + 17), 8);
  EXPECT_EQ(PixelAt(vertical, along + 17, kAcross + 9), 8);
}

class SliderTest : public ::testing::TestWithParam<bool> {
 protected:
  // Runs after a failed ASSERT too, so a front end and its script do not outlive their test.
  void TearDown() override { platform::RemoveFrontEnd(); }
  test::TempDir dir_;
};

TEST_P(SliderTest, DrawnWithButtonsTrackAndThumb) {
  const bool vertical = GetParam();
  test::StartHeadless("");
  test::RecordingModule m;
  m.CurrentPage = 1;
  AddTestSlider(m, vertical, 10, 5, "Sl");
  const core::Slider& s = Newest(m, vertical);
  ASSERT_EQ((vertical ? m.Pages[1].VSliders : m.Pages[1].HSliders).size(), 1u);
  EXPECT_EQ(s.Vertical, vertical);
  EXPECT_EQ(s.Position, 5);
  // The minus button takes 18 pixels, so the thumb starts at 100 + 18 + 73 = 191 and ends at 209.
  EXPECT_EQ(ThumbStart(s), kFrom + 18 + 73);
  ExpectThumbDrawnAt(vertical, kFrom + 18 + 73);
  EXPECT_EQ(PixelAt(vertical, 150, kAcross + 9), 8);   // track
  EXPECT_EQ(PixelAt(vertical, kFrom + 1, kAcross + 9), 15);  // minus button, raised
  EXPECT_EQ(PixelAt(vertical, kTo - 1, kAcross + 9), 8);     // plus button's dark edge
  EXPECT_TRUE(platform::PointerVisible());
}

TEST_P(SliderTest, ClickInEachAreaMovesAndDeliversOnce) {
  const bool vertical = GetParam();
  struct Case {
    const char* area;
    int along;
    int expected;
  };
  // From 5, the buttons step to 6 and 4. A page of 10 overshoots both ways and is held at 10 and
  // 0.
  const Case cases[] = {
      {"plus", 290, 6}, {"track after", 250, 10}, {"track before", 150, 0}, {"minus", 105, 4}};
  for (const Case& c : cases) {
    test::StartHeadless(ClickAt(vertical, c.along));
    test::RecordingModule m;
    m.CurrentPage = 1;
    AddTestSlider(m, vertical, 10, 5, "Sl");
    test::RunUntilScriptEnds(m);

    const core::Slider& s = Newest(m, vertical);
    EXPECT_EQ(Fired(m.commands), (std::vector<std::string>{"Sl"})) << c.area;
    EXPECT_EQ(m.SliderPosition, c.expected) << c.area;
    EXPECT_EQ(s.Position, c.expected) << c.area;
    EXPECT_EQ(ThumbStart(s), kFrom + 18 + ui::ThumbOffset(s)) << c.area;
    ExpectThumbDrawnAt(vertical, ThumbStart(s));
    // 200 was the thumb's middle at position 5. Even the nearest new places, 206 to 224 for
    // position 6 and 176 to 194 for position 4, leave it free, so grey left behind would show.
    EXPECT_EQ(PixelAt(vertical, 200, kAcross + 9), 8) << c.area << ": the old place shows the track again";
  }
}

TEST_P(SliderTest, TrackBeforeInvalidatesTheClick) {
  const bool vertical = GetParam();
  test::StartHeadless("");
  test::RecordingModule m;
  m.CurrentPage = 1;
  AddTestSlider(m, vertical, 10, 5, "Sl");
  core::Slider& s = Newest(m, vertical);
  m.MouseX = int16_t(vertical ? kAcross + 9 : 150);
  m.MouseY = int16_t(vertical ? 150 : kAcross + 9);
  // After the move the point lies in the track after the thumb.
  EXPECT_TRUE(ui::ClickSlider(m, s));
  EXPECT_EQ(s.Position, 0);
  // 5 - 10 is held at 0, so the thumb now covers 118 to 136 and the click at 150 lies behind it.
  // Were the point kept, a later look at the same click could page forward again; -1 takes it out
  // of reach.
  EXPECT_EQ(m.MouseX, -1);
  EXPECT_EQ(m.MouseY, -1);
  EXPECT_EQ(m.commands.size(), 1u);
  EXPECT_EQ(ui::SliderAreaAt(s, vertical ? kAcross + 9 : 150, vertical ? 150 : kAcross + 9),
            ui::SliderArea::TrackAfter);
}

TEST_P(SliderTest, ButtonHeldShowsPressedAndDeliversOnRelease) {
  const bool vertical = GetParam();
  const std::string at = vertical ? "309 290" : "290 309";
  test::StartHeadless("down " + at + "\nwait 400\nshot held.png\nwait 100\nup " + at + "\nwait 100\nshot up.png\n");
  struct Timed : test::RecordingModule {
    double at_ms = -1;
    void HandleCommand(const core::WidgetId& id) override {
      // Keeps the time of the first command, whatever its id; -1 means none has come yet.
      if (at_ms < 0) at_ms = platform::ElapsedMs();
      RecordingModule::HandleCommand(id);
    }
  } m;
  m.CurrentPage = 1;
  AddTestSlider(m, vertical, 10, 5, "Sl");
  test::RunUntilScriptEnds(m);

  // Press and release are 400 + 100 ms apart, so a command sent on the press would come too early.
  EXPECT_GE(m.at_ms, 500);
  EXPECT_EQ(m.SliderPosition, 6);
  platform::RgbImage held, up;
  std::string error;
  ASSERT_TRUE(platform::ReadPng((dir_.path() / "held.png").string(), held, error)) << error;
  ASSERT_TRUE(platform::ReadPng((dir_.path() / "up.png").string(), up, error)) << error;
  auto rgb = [](const platform::RgbImage& img, bool v, int along, int across) {
    const int x = v ? across : along, y = v ? along : across;
    // Pixels lie row by row with three bytes each. The shots hold RGB values, not palette numbers,
    // so pixels are compared with each other.
    const size_t i = size_t(y * img.width + x) * 3;
    return std::vector<uint8_t>(img.rgb.begin() + long(i), img.rgb.begin() + long(i) + 3);
  };
  // The plus button's top-left line is dark while held, light afterwards,
  // and its bottom-right line the reverse.
  EXPECT_EQ(rgb(held, vertical, kTo - 17, kAcross + 9), rgb(up, vertical, kTo - 1, kAcross + 9));
  EXPECT_EQ(rgb(held, vertical, kTo - 1, kAcross + 9), rgb(up, vertical, kTo - 17, kAcross + 9));
  EXPECT_NE(rgb(up, vertical, kTo - 17, kAcross + 9), rgb(up, vertical, kTo - 1, kAcross + 9));
}

INSTANTIATE_TEST_SUITE_P(Orientation, SliderTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

class SliderPageTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::RemoveFrontEnd(); }
  test::TempDir dir_;
};

TEST_F(SliderPageTest, SetSliderMovesEverySliderOfThatIdWithinTheRange) {
  test::StartHeadless("");
  test::RecordingModule m;
  m.CurrentPage = 2;
  AddTestSlider(m, true, 10, 5, "Sl");
  AddTestSlider(m, false, 10, 5, "Sl");
  AddTestSlider(m, true, 10, 5, "Andere", 400);

  // 50 is held at the range 10, which puts the thumb at 118 + 146 = 264, or kTo - 36. Its last
  // line then falls on the plus button's first line, 282.
  ui::SetSlider(m, 10, 50, "Sl");
  for (const core::Slider* s : {m.Pages[2].VSliders[0].get(), m.Pages[2].HSliders[0].get()}) {
    EXPECT_EQ(s->Position, 10);
    EXPECT_EQ(s->Vertical ? s->Thumb.y2 : s->Thumb.x2, s->Vertical ? s->PlusButton.y1 : s->PlusButton.x1);
  }
  ExpectThumbDrawnAt(true, kTo - 36);
  ExpectThumbDrawnAt(false, kTo - 36);
  EXPECT_EQ(m.Pages[2].VSliders[1]->Position, 5);
  // Moves made by the program deliver no command, unlike clicks.
  EXPECT_TRUE(m.commands.empty());

  // Halves go to the even neighbour: 146 / 4 * 1 = 36.5 and * 3 = 109.5.
  ui::SetSlider(m, 4, 1, "Sl");
  EXPECT_EQ(ui::ThumbOffset(*m.Pages[2].VSliders[0]), 36);
  ui::SetSlider(m, 4, 3, "Sl");
  EXPECT_EQ(ui::ThumbOffset(*m.Pages[2].HSliders[0]), 110);
  ExpectThumbDrawnAt(false, kFrom + 18 + 110);
  // Position 3 puts both thumbs at 228, so 163, the middle of the vertical thumb at position 1, is
  // track again.
  EXPECT_EQ(PixelAt(true, kFrom + 18 + 36 + 9, kAcross + 9), 8);

  ui::SetSlider(m, 10, -4, "Sl");
  EXPECT_EQ(m.Pages[2].VSliders[0]->Position, 0);
}

TEST_F(SliderPageTest, RangeZeroKeepsTheThumbAtTheMinusEnd) {
  test::StartHeadless("click 309 290\nclick 309 250\n");
  test::RecordingModule m;
  m.CurrentPage = 1;
  // The thumb's place is found by dividing by the range, so zero needs its own case; the start
  // position 5 is cut to 0 as well.
  ui::AddVSlider(m, kAcross, kFrom, kTo, 1, 10, 0, 5, "Null");
  core::Slider& s = *m.NewVSlider;
  EXPECT_EQ(s.Position, 0);
  EXPECT_EQ(s.Thumb.y1, kFrom + 18);
  ExpectThumbDrawnAt(true, kFrom + 18);

  test::RunUntilScriptEnds(m);
  // Both clicks, on the plus button and on the track, deliver although the position cannot change.
  EXPECT_EQ(Fired(m.commands), (std::vector<std::string>{"Null", "Null"}));
  EXPECT_EQ(m.SliderPosition, 0);
  EXPECT_EQ(s.Thumb.y1, kFrom + 18);

  ui::SetSlider(m, 0, 3, "Null");
  // A negative range is treated like zero.
  ui::SetSlider(m, -3, 3, "Null");
  EXPECT_EQ(s.Position, 0);
  ExpectThumbDrawnAt(true, kFrom + 18);
}

TEST_F(SliderPageTest, HandlerThatClosesThePageEndsTheClick) {
  test::StartHeadless("click 309 150\n");
  struct Closing : test::RecordingModule {
    void HandleCommand(const core::WidgetId& id) override {
      // Recorded before the page is freed, because id is a reference and may belong to the slider
      // about to go. The caller must not touch the slider after this returns either.
      RecordingModule::HandleCommand(id);
      if (id == "Sl") FreePageWidgets();
    }
  } m;
  m.CurrentPage = 1;
  AddTestSlider(m, true, 10, 5, "Sl");
  test::RunUntilScriptEnds(m);
  EXPECT_EQ(Fired(m.commands), (std::vector<std::string>{"Sl"}));
  EXPECT_TRUE(m.Pages[1].VSliders.empty());
  // The shortcut to the newest slider must be cleared with the page, or it would point at freed
  // memory.
  EXPECT_EQ(m.NewVSlider, nullptr);
}

}  // namespace
