// The module editor: its grid and fields for the set-up's lamps, toggling
// lamps, typed times and name, what Done writes (channel bits, patterns),
// the repair of a missing hand-over file, and how it looks.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "files/module_files.h"
#include "files/setup_record.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "screens/light/module_editor.h"
#include "screens/screen_fixture.h"
#include "support/headless_fixture.h"
#include "support/reference_png.h"
#include "ui/message_box.h"

namespace {

namespace fs = std::filesystem;
using screens::ModuleEditor;
using Variant = ModuleEditor::Variant;

// Where things are with the window as it opens: lamp l of step s is the
// button (25(l-1) + 110, 24(s-1) + 100)-(+15, +15); with eight lamps the
// on-time box of step s is (344, 24(s-1) + 100)-(384, +16) and the off-time
// box (439, ...)-(479, ...); the name box is (202, 396)-(286, 412).
std::string ClickLamp(int l, int s) {
  // Aims seven pixels inside the button's top left corner. Lamp 2 of step 12 is clicked at (142,
  // 371).
  return "click " + std::to_string(25 * (l - 1) + 117) + " " + std::to_string(24 * (s - 1) + 107) + "\nwait 300\n";
}
std::string TypeInto(int x, int s, const std::string& text) {
  // Steps are 24 pixels apart and the click lands eight below the box's top, so step 10 is at y
  // 324. Enter finishes the entry, also when the text is empty.
  return "click " + std::to_string(x) + " " + std::to_string(24 * (s - 1) + 108) + "\nwait 100\ntype \"" + text +
         "\"\nkey enter\nwait 300\n";
}
// The x values here and in TypeOffTime fit a set-up with eight lamps. Each lamp fewer moves the
// boxes 25 pixels to the left.
std::string TypeOnTime(int s, const std::string& text) { return TypeInto(360, s, text); }
std::string TypeOffTime(int s, const std::string& text) { return TypeInto(455, s, text); }
const std::string kClose = "click 108 80\nwait 300\n";

// The top-left bevel line of lamp l's button in step s: 8 when it is shown
// pressed, 15 when raised.
int LampBevel(int l, int s) { return platform::Screen().Pixel(25 * (l - 1) + 111, 24 * (s - 1) + 101); }

// Runs the editor by itself, without the main menu. A test prepares the set-up and the current
// module on the disk, lets a script work the window, and then reads either the editor's record in
// memory or the file written on closing.
class ModuleEditorTest : public test::light::ScreenTest {
 protected:
  // An empty hand-over file, as the working files start.
  void SetUp() override {
    // The base class goes first, so that the empty file written next is what the test finds.
    ScreenTest::SetUp();
    test::WriteFile(files::kCurrentModuleFile, {});
  }
  // Starts the editor on the script; returns it after the script ran out or
  // the editor closed.
  std::unique_ptr<ModuleEditor> Run(Variant variant, const std::string& script) {
    test::StartHeadless("wait 100\n" + script);
    // Handed back by pointer so that a test can still look at ModuleRecord when the script is
    // over.
    auto editor = std::make_unique<ModuleEditor>(variant);
    editor->Init();
    test::RunUntilScriptEnds(*editor);
    return editor;
  }
};

TEST_F(ModuleEditorTest, GridAndFieldsFollowTheSetUpsLampCount) {
  // The lamp count claimed by the set-up and the columns drawn for it. 9 is cut to the 8 lamps a
  // module has, and 0 leaves a window with no lamp buttons.
  struct Case {
    int claimed, columns;
  } cases[] = {{3, 3}, {8, 8}, {9, 8}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("lamp count " + std::to_string(c.claimed));
    files::WriteSetupFile(test::light::LampSetup(c.claimed));
    // With an empty script and no event loop, the page is examined just as Init built it.
    test::StartHeadless("");
    ModuleEditor editor(Variant::NewModule);
    editor.Init();

    const core::Page& page = editor.Pages[4];
    // The window's width follows the lamps: 3 columns give 365 and an outer edge at 376, 8 columns
    // give 490 and 501.
    const int right = 25 * c.columns + 290;
    EXPECT_EQ(editor.CurrentPage, 4);
    EXPECT_EQ(page.OuterRect().x1, 89);
    EXPECT_EQ(page.OuterRect().x2, right + 11);
    EXPECT_EQ(page.OuterRect().y2, 431);
    // Checked with ASSERT because the next lines index into the list. Eight columns make 2 + 96 =
    // 98 buttons.
    ASSERT_EQ(page.Buttons.size(), size_t(2 + 12 * c.columns));  // close and help come first
    if (c.columns > 0) {
      const core::Button& first = *page.Buttons[2];
      EXPECT_EQ(first.Id, "LA_1;1");
      EXPECT_EQ(first.Caption, "A");
      EXPECT_EQ(first.FillColour, 12);
      EXPECT_EQ(first.Trigger, 30);
      const core::Button& last = *page.Buttons.back();
      EXPECT_EQ(last.Id, "LA_" + std::to_string(c.columns) + ";12");
      EXPECT_EQ(last.X1, 25 * (c.columns - 1) + 110);
      EXPECT_EQ(last.Y1, 364);
      EXPECT_EQ(last.X2, 25 * (c.columns - 1) + 125);
      EXPECT_EQ(last.Y2, 379);
    }
    // An on-time and an off-time for each of the twelve steps, whatever the number of lamps.
    ASSERT_EQ(page.NumberFields.size(), 24u);
    const core::NumberField& on = *page.NumberFields[0];
    // The step number follows six characters, "IO_AN " or "IO_AUS", and so starts at the same
    // place in both kinds of id.
    EXPECT_EQ(on.Id, "IO_AN  1");
    EXPECT_EQ(on.Label, "An: ");
    // With eight columns this gives 344, the box that TypeOnTime clicks into.
    EXPECT_EQ(on.BoxX1, 25 * c.columns + 108 + 36);
    EXPECT_EQ(on.BoxY1, 100);
    EXPECT_EQ(on.Trigger, 10);
    const core::NumberField& off = *page.NumberFields.back();
    EXPECT_EQ(off.Id, "IO_AUS 12");
    EXPECT_EQ(off.LabelX, 25 * c.columns + 195);
    EXPECT_EQ(off.LabelY, 24 * 11 + 104);
    EXPECT_LE(off.BoxX2, right);  // the boxes stay inside the window
    ASSERT_EQ(page.TextFields.size(), 1u);
    EXPECT_EQ(page.TextFields[0]->Id, "IO_MNa ");
    EXPECT_EQ(page.TextFields[0]->Width, 10);
    // Each round starts a front end of its own, so this one is taken down first.
    platform::RemoveFrontEnd();
  }
}

TEST_F(ModuleEditorTest, PatternSumsOnlyTheSetUpsLamps) {
  files::WriteSetupFile(test::light::LampSetup(3));
  files::LightModule module = files::NewLightModule();
  for (int l = 0; l < 8; ++l) module.Matrix[0][size_t(l)] = uint8_t(1 << l);  // from an earlier set-up
  module.Matrix[1][0] = 1;
  module.Matrix[1][3] = 8;
  // Wrong on purpose: if the sums were taken over from the file and not worked out again, 99 would
  // turn up below.
  module.Pattern = {99, 99, 99};
  test::light::StoreAsModuleOne(module);

  // Nothing is edited; closing the window is enough to have the patterns worked out.
  Run(Variant::CurrentModule, kClose);

  const files::LightModule stored = test::light::ModuleRecordOf(files::kCurrentModuleFile);
  // All eight cells of this step are set, which would make 255. The three lamps of the set-up give
  // 7.
  EXPECT_EQ(stored.Pattern[0], 1 + 2 + 4);
  EXPECT_EQ(stored.Pattern[1], 1);
  EXPECT_EQ(stored.Pattern[2], 0);
  EXPECT_EQ(stored.Matrix[0][7], 128);  // lamps beyond the count keep their cells
  EXPECT_EQ(stored.Matrix[1][3], 8);
  EXPECT_EQ(stored.Number, 1);
}

TEST_F(ModuleEditorTest, ALampButtonTogglesItsCellAndItsLook) {
  // Lamp 2 has the channel bit 2. One click stores it and shows the button pressed, a second click
  // clears both.
  struct Case {
    int clicks;
    uint8_t cell;
    int bevel;
  } cases[] = {{1, 2, 8}, {2, 0, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clicks) + " clicks");
    std::string script;
    for (int i = 0; i < c.clicks; ++i) script += ClickLamp(2, 12);
    auto editor = Run(Variant::NewModule, script);
    // Step 12 and lamp 2 are at indexes 11 and 1.
    EXPECT_EQ(editor->ModuleRecord.Matrix[11][1], c.cell);
    EXPECT_EQ(LampBevel(2, 12), c.bevel);
    // The button one step above must stay raised.
    EXPECT_EQ(LampBevel(2, 11), 15);
    EXPECT_EQ(fs::file_size(files::kCurrentModuleFile), 0u) << "nothing is written before the editor closes";
    platform::RemoveFrontEnd();
  }
}

TEST_F(ModuleEditorTest, ALampOnAChannelBeyondThePortStaysOff) {
  files::SetupRecord setup = test::light::LampSetup(8);
  // Channel c has the bit 1 << c, as channel 3 gives 8 in a later test. For channel 9 that would
  // be 512, more than a uint8_t cell holds.
  setup.LampChannel[2] = 9;
  files::WriteSetupFile(setup);
  auto editor = Run(Variant::NewModule, ClickLamp(3, 1));
  EXPECT_EQ(editor->ModuleRecord.Matrix[0][2], 0);
  EXPECT_EQ(LampBevel(3, 1), 15);
}

TEST_F(ModuleEditorTest, TypedTimesAreRoundedAndTheNameIsTaken) {
  const std::string script = TypeOnTime(1, "99.6") + TypeOnTime(2, "2.5") + TypeOnTime(3, "") +
                             TypeOffTime(10, "12") + TypeOffTime(12, "9999.") +
                             "click 240 404\nwait 100\ntype \"Disco\"\nkey enter\nwait 300\n" + kClose;
  Run(Variant::NewModule, script);

  const files::LightModule stored = test::light::ModuleRecordOf(files::kCurrentModuleFile);
  EXPECT_EQ(stored.OnTime[0], 100);
  EXPECT_EQ(stored.OnTime[1], 2);  // halves go to the even neighbour
  // Enter on an emptied box stores 0, while step 4, which was not touched, keeps the 255 of a new
  // module.
  EXPECT_EQ(stored.OnTime[2], 0);
  EXPECT_EQ(stored.OnTime[3], 255);
  EXPECT_EQ(stored.OffTime[9], 12);  // a two-digit step in the id
  // The point at the end of "9999." is accepted.
  EXPECT_EQ(stored.OffTime[11], 9999);
  EXPECT_EQ(stored.OffTime[0], 255);
  EXPECT_EQ(stored.Name, "Disco");
}

TEST_F(ModuleEditorTest, ANewModuleClosedAtOnceIsEmpty) {
  // Whatever "Lampen.SST" held before: record 1 is replaced, the parking
  // slot in record 0 stays.
  files::LightModule old = files::NewLightModule();
  // Name, cell and pattern all differ from an empty module, so anything left over would be noticed
  // below.
  old.Name = "Alt";
  old.Matrix[3][3] = 8;
  old.Pattern[3] = 8;
  test::light::StoreAsModuleOne(old);
  std::vector<uint8_t> file = test::ReadFile(files::kCurrentModuleFile);
  // Marks record 0, which starts at the first byte of the file, to show that closing leaves it
  // alone.
  file[0] = 5;
  test::WriteFile(files::kCurrentModuleFile, file);

  Run(Variant::NewModule, kClose);

  file = test::ReadFile(files::kCurrentModuleFile);
  ASSERT_EQ(file.size(), 2 * files::kLightModuleBytes);
  EXPECT_EQ(file[0], 5);
  const files::LightModule stored = test::light::ModuleRecordOf(files::kCurrentModuleFile);
  EXPECT_EQ(stored.Name, "");
  EXPECT_EQ(stored.Reserved, "");
  EXPECT_EQ(stored.Number, 0);
  // Every step must look as in a new module: no lamps, no pattern, and 255 for both times.
  for (int s = 0; s < files::kSteps; ++s) {
    EXPECT_EQ(stored.Pattern[size_t(s)], 0) << "step " << s + 1;
    EXPECT_EQ(stored.OnTime[size_t(s)], 255) << "step " << s + 1;
    EXPECT_EQ(stored.OffTime[size_t(s)], 255) << "step " << s + 1;
    for (int l = 0; l < files::kLamps; ++l) EXPECT_EQ(stored.Matrix[size_t(s)][size_t(l)], 0);
  }
}

TEST_F(ModuleEditorTest, AChangedChannelRewritesTheSetCells) {
  // Lamp 2 was on channel 1 when the module was made; it is now on 3.
  files::SetupRecord setup = test::light::LampSetup(8);
  // Index 1 is lamp 2. Its bit is now 1 << 3 = 8 in place of 2.
  setup.LampChannel[1] = 3;
  files::WriteSetupFile(setup);
  files::LightModule module = files::NewLightModule();
  module.Matrix[0][0] = 1;
  // Steps 1, 4 and 12 carry the old bit. A cell that is not zero means that the lamp is on,
  // whichever bit it holds.
  for (int s : {0, 3, 11}) module.Matrix[size_t(s)][1] = 2;
  module.Pattern[0] = 3;
  module.Pattern[3] = 2;
  module.Pattern[11] = 2;
  test::light::StoreAsModuleOne(module);

  // Done by hand, not through Run, because the bevels have to be read after Init and before the
  // script closes the window.
  test::StartHeadless("wait 100\n" + kClose);
  ModuleEditor editor(Variant::CurrentModule);
  editor.Init();
  EXPECT_EQ(LampBevel(2, 4), 0);  // set cells start pressed, in the button's own dark colour
  EXPECT_EQ(LampBevel(2, 5), 15);
  test::RunUntilScriptEnds(editor);

  const files::LightModule stored = test::light::ModuleRecordOf(files::kCurrentModuleFile);
  for (int s : {0, 3, 11}) EXPECT_EQ(stored.Matrix[size_t(s)][1], 8) << "step " << s + 1;
  // A cell that was off stays 0; the new bit goes just to lamps that were on.
  EXPECT_EQ(stored.Matrix[1][1], 0);
  EXPECT_EQ(stored.Matrix[0][0], 1);
  // Step 1 had 1 + 2 = 3. Lamp 1 keeps its bit and lamp 2 brings 8, which makes 9.
  EXPECT_EQ(stored.Pattern[0], 9);
  EXPECT_EQ(stored.Pattern[3], 8);
  EXPECT_EQ(stored.Pattern[11], 8);
  EXPECT_EQ(stored.Pattern[1], 0);
}

TEST_F(ModuleEditorTest, AHandMadeLongNameStaysInsideItsBoxAndInTheRecord) {
  files::LightModule module = files::NewLightModule();
  module.Name = std::string(255, 'W');
  test::light::StoreAsModuleOne(module);
  // The steps of Run are written out here too, since the pixel beside the name box must be read
  // while the window is open.
  test::StartHeadless("wait 100\n" + kClose);
  ModuleEditor editor(Variant::CurrentModule);
  editor.Init();
  // The name box ends at x 290 as for any name; the window's ground follows.
  EXPECT_EQ(platform::Screen().Pixel(300, 404), 3);
  test::RunUntilScriptEnds(editor);
  // The box shows a part of the name, but closing writes all 255 characters back.
  EXPECT_EQ(test::light::ModuleRecordOf(files::kCurrentModuleFile).Name, std::string(255, 'W'));
}

TEST_F(ModuleEditorTest, AMissingHandOverFileIsMadeAfterTheMessage) {
  // Takes away the file that SetUp has just made.
  fs::remove(files::kCurrentModuleFile);
  // The lamp is toggled before closing, so the test can see that the edit outlives the repair. The
  // box is shot while it waits, then clicked away.
  Run(Variant::NewModule, ClickLamp(1, 1) + "click 108 80\nwait 1000\nshot box.png\nclick 320 250\nwait 300\n");

  EXPECT_EQ(test::light::Pixels(0, 0, 639, 479), std::vector<uint8_t>(640 * 480, 0)) << "box and window are gone";
  EXPECT_TRUE(
      test::ShotShowsBoxLines(test::ReadShot("box.png"), "Neue Datei wird erstellt !", ui::TitleLine()));
  EXPECT_EQ(test::ReadFile(files::kIndexFile), (std::vector<uint8_t>{0, 0, 0, 0}));
  ASSERT_TRUE(fs::exists(files::kEditorModuleFile));
  EXPECT_EQ(fs::file_size(files::kEditorModuleFile), 0u);
  // Although the file was missing, it ends up with record 0 and record 1, 2 * 674 = 1348 bytes.
  EXPECT_EQ(fs::file_size(files::kCurrentModuleFile), 2 * files::kLightModuleBytes);
  const files::LightModule stored = test::light::ModuleRecordOf(files::kCurrentModuleFile);
  EXPECT_EQ(stored.Matrix[0][0], 1);
  EXPECT_EQ(stored.Pattern[0], 1);
  EXPECT_EQ(stored.OnTime[0], 255);
}

TEST_F(ModuleEditorTest, LooksAsDrawnForANewModule) {
  test::StartHeadless("");
  ModuleEditor editor(Variant::NewModule);
  // Init alone draws the window, so the picture is captured without running the event loop.
  editor.Init();
  test::ExpectMatchesReference(platform::CaptureScreen(), "module_editor_new");
}

TEST_F(ModuleEditorTest, LooksAsDrawnForAnEditedModule) {
  files::LightModule module = files::NewLightModule();
  module.Name = "Lauflicht";
  for (int s = 0; s < files::kSteps; ++s) {
    // Each step lights two lamps four places apart, and the pattern wraps after eight steps: step
    // 1 has lamps 1 and 5, step 12 has lamps 4 and 8.
    module.Matrix[size_t(s)][size_t(s % 8)] = uint8_t(1 << (s % 8));
    module.Matrix[size_t(s)][size_t((s + 4) % 8)] = uint8_t(1 << ((s + 4) % 8));
    module.OnTime[size_t(s)] = uint16_t(100 * (s + 1));
    module.OffTime[size_t(s)] = uint16_t(s * 5);
  }
  // Replaces the 1200 from the loop, so that the picture also has a box with the four digits 9999.
  module.OnTime[11] = 9999;
  test::light::StoreAsModuleOne(module);
  test::StartHeadless("");
  ModuleEditor editor(Variant::CurrentModule);
  editor.Init();
  test::ExpectMatchesReference(platform::CaptureScreen(), "module_editor_edited");
}

}  // namespace
