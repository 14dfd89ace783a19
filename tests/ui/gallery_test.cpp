// Every kind of widget on one screen, shot headless and compared with a
// reference picture that has been looked at.

#include <gtest/gtest.h>

#include "lamps/lamp_output.h"
#include "platform/cp437.h"
#include "platform/png_file.h"
#include "support/headless_fixture.h"
#include "support/reference_png.h"
#include "ui/button.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/icon.h"
#include "ui/message_box.h"
#include "ui/slider.h"
#include "ui/window.h"

namespace {

// The gallery: a menu window with buttons, icon buttons, value boxes,
// fields, sliders and panels, over a plain window and the lamp strip.
void BuildGallery(core::Module& m) {
  // (ASSERTs in a void helper only return from it; the test checks pictures.)
  ui::DrawFrame(0, 0, 639, 479, 11, 8, 3, 1, 1);
  ASSERT_TRUE(ui::OpenWindow(m, 2, 20, 40, 250, 200, 11, 8, 3, 15, "Fenster"));
  ui::WriteText(30, 50, 0, platform::Cp437("Ein Fenster über dem Bild"));
  ui::AddButton(m, 30, 70, 130, 90, 15, 8, 7, 0, 1, 0, 30, "Knopf", "B1");
  ui::AddButton(m, 140, 70, 240, 90, 15, 8, 7, 0, 2, 1, 30, platform::Cp437("Gedrückt"), "B2");
  ui::WriteText(30, 110, 0, "Zahl:");
  ui::ShowNumber(70, 110, 15, 8, 0, 7, "", 1234, 4);
  ui::ShowText(30, 135, 0, 11, 0, 15, "Text: ", "Modul", 10);
  ui::DrawFrame(30, 160, 240, 195, 0, 15, 7, 1, 2);

  ASSERT_TRUE(ui::OpenMenuWindow(m, 3, 290, 80, 620, 400, 11, 8, 3, 3, "Alle Widgets", "QORPLAY"));
  ui::AddIconButton(m, 12, 300, 90, 0, 1, 10, "Rewe");
  ui::AddIconButton(m, 13, 360, 90, 0, 2, 10, "Forw");
  ui::AddIconButton(m, 25, 420, 90, 1, 1, 10, "Stop");
  ui::AddIconButton(m, 82, 480, 90, 0, 1, 30, "Play");
  ui::AddNumberField(m, 300, 150, 0, 7, 0, 15, "An: ", "IO_AN", 255, 4, 10);
  ui::AddTextField(m, 300, 180, 0, 15, 0, 11, platform::Cp437("Name: "), "IO_MNa", platform::Cp437("Grün"), 10, 10);
  ui::AddHSlider(m, 300, 500, 220, 1, 10, 500, 125, "H");
  ui::AddHSlider(m, 300, 500, 250, 1, 1, 0, 0, "Empty");
  ui::AddVSlider(m, 580, 130, 390, 1, 2, 13, 9, "V");
  ui::DrawFrame(300, 290, 560, 390, 0, 11, 15, 1, 1);
  ui::FillPanel(310, 300, 400, 380, 0, 12, 1);
  ui::DrawIcon(420, 300, 19);
  ui::AddButton(m, 480, 355, 550, 380, 15, 0, 7, 0, 1, 0, 30, "", "");
  lamps::SetLamps(0b10100101);
}

// Asks a question when a key comes, so the box can be shot too.
class GalleryModule : public test::RecordingModule {
 public:
  void HandleCommand(const core::WidgetId& id) override {
    RecordingModule::HandleCommand(id);
    if (id == "QOR_Key") ui::QuestionBox(*this, "Ja", "Nein", 11, platform::Cp437("Alles gut ?"), ui::TitleLine());
  }
};

TEST(Gallery, EveryWidgetKindLooksAsReviewed) {
  test::TempDir dir;
  test::CopyShipped({"Icon.Dat", "QORPLAY.PDM", "LICHT.SUP"});
  test::StartHeadless(
      "wait 100\nshot gallery.png\n"
      "click 305 70\nwait 100\nshot menu.png\nclick 620 470\n"
      "wait 100\nkey 'q'\nwait 600\nshot box.png\nkey enter\n");
  GalleryModule m;
  BuildGallery(m);
  test::RunUntilScriptEnds(m);
  test::ExpectShotMatchesReference("gallery.png", "gallery");
  test::ExpectShotMatchesReference("menu.png", "gallery_menu");
  test::ExpectShotMatchesReference("box.png", "gallery_box");
}

}  // namespace
