// The text editor in the real program, opened with the main menu's "R":
// the typing rules and keys of its grid, the colour buttons, "CLS", paging
// through "HELP.SST", and documents saved and loaded through the dialogs,
// damaged ones included.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/show_run.h"
#include "files/text_page.h"
#include "platform/cp437.h"
#include "support/reference_png.h"
#include "support/shots.h"
#include "support/text_page_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

const std::string kOpenEditor = "wait 1500\nclick 600 163\nwait 500\n";
const std::string kNextPage = "click 319 288\nwait 300\n";
const std::string kPreviousPage = "click 257 288\nwait 300\n";
const std::string kClearPage = "click 198 288\nwait 800\n";
const std::string kAnswerOk = "click 240 250\nwait 300\n";
const std::string kAnswerNo = "click 400 250\nwait 300\n";

std::string Cell(int c, int r) {
  return "click " + std::to_string(115 + 8 * c) + " " + std::to_string(117 + 12 * r) + "\nwait 100\n";
}
std::string Ink(int colour) { return "click 570 " + std::to_string(115 + 13 * colour) + "\nwait 200\n"; }
std::string Type(const std::string& text) { return "type \"" + text + "\"\nwait 100\n"; }
std::string Key(const std::string& key) { return "key " + key + "\nwait 50\n"; }
// A name typed into the dialog's "DATEI:" box and confirmed.
std::string InDialog(const std::string& name) {
  return "wait 500\nclick 230 359\nwait 100\ntype \"" + name + "\"\nkey enter\nwait 300\nclick 237 385\nwait 500\n";
}
std::string SaveAs(const std::string& name) { return "click 163 288\n" + InDialog(name); }
std::string Load(const std::string& name) { return "click 128 288\n" + InDialog(name); }

const char kBlank = char(files::kBlankCharacter);
std::string Blanks(int n) { return std::string(size_t(n), kBlank); }
// A row's text followed by blank cells up to its end.
std::string Row(const std::string& text) { return text + Blanks(files::kTextColumns - int(text.size())); }

int Tones(const std::string& log, int hz) {
  int n = 0;
  const std::string tail = ' ' + std::to_string(hz) + '\n';
  for (size_t at = log.find(tail); at != std::string::npos; at = log.find(tail, at + 1)) ++n;
  return n;
}

class TextEditorRun : public test::e2e::ShowRun {};

TEST_F(TextEditorRun, TypingFollowsTheRulesOfTheGrid) {
  const std::string full_row = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const test::RunResult r =
      RunScript(kOpenEditor + Type("Grüße ÄÖÜ") +                       // row 0: German letters from the keyboard
                Cell(0, 1) + Type("AB") + Cell(0, 1) + Type("X") +      // row 1: opened up, without a click
                Cell(0, 2) + Type(full_row) + Cell(0, 2) + Type("Y") +  // row 2: full, so nothing is typed
                Cell(51, 3) + Type("Z") + Key("backspace") +            // back from column 0 of row 4
                Key("down") + Type("W") +                               // the cursor stood in column 51
                Cell(10, 5) + Key("enter") + Type("E") +                // Enter: column 0 of the next row
                Ink(4) + Cell(0, 7) + Type("R") + Ink(12) + Type("S") + "shot typed.png\n" + kNextPage + "end\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const Bytes scratch = Read("HELP.SST");
  ASSERT_EQ(scratch.size(), 2 * files::kTextPageBytes);
  const files::TextPage page = test::PageOf(scratch, 1);
  EXPECT_EQ(test::RowText(page, 0), Row(platform::Cp437("Grüße ÄÖÜ")));
  EXPECT_EQ(test::RowText(page, 0, 0, 8), (std::string{'G', 'r', '\x81', '\xE1', 'e', ' ', '\x8E', '\x99', '\x9A'}));
  EXPECT_EQ(test::RowText(page, 1), Row("XAB"));
  EXPECT_EQ(test::RowText(page, 2), full_row);
  EXPECT_EQ(test::RowText(page, 3), Blanks(52));
  EXPECT_EQ(test::RowText(page, 4), Blanks(51) + "W");
  EXPECT_EQ(test::RowText(page, 5), Blanks(52));
  EXPECT_EQ(test::RowText(page, 6), Row("E"));
  EXPECT_EQ(test::RowText(page, 7), Row("RS"));
  for (int c = 0; c < 2; ++c) EXPECT_EQ(page.cell[c][1].colour, 0);
  EXPECT_EQ(page.cell[0][7].colour, 4);
  EXPECT_EQ(page.cell[1][7].colour, 12);
  for (int r = 8; r < files::kTextRows; ++r) EXPECT_EQ(test::RowText(page, r), Blanks(52));

  // One click per character typed into free cells: not for X (the row was
  // opened up) nor for Y (refused); the colour buttons sound at 100 Hz.
  const std::string tones = ReadText("tone.log");
  EXPECT_EQ(Tones(tones, 2000), 9 + 2 + 52 + 1 + 1 + 1 + 2);
  EXPECT_EQ(Tones(tones, 100), 2);
  test::ExpectShotMatchesReference(Path("typed.png"), "text_editor_typed");
}

TEST_F(TextEditorRun, InsertAndDeleteMoveCellsAndRows) {
  const test::RunResult r = RunScript(
      kOpenEditor + Cell(0, 2) + Type("ABC") + Cell(1, 2) + Key("del") +                 // row 2: "AC"
      Cell(0, 4) + Type("EINS") + Cell(0, 6) + Type("DREI") + Cell(4, 4) + Key("del") +  // empty row 5 goes
      Cell(0, 8) + Type("ACHT") + Cell(0, 11) + Type("L") + Cell(0, 8) + Key("ins") +    // last row full: nothing
      Cell(1, 11) + Key("backspace") + Cell(0, 8) + Key("ins") +                         // now row 8 opens
      kNextPage + "end\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const files::TextPage page = test::PageOf(Read("HELP.SST"), 1);
  EXPECT_EQ(test::RowText(page, 2), Row("AC"));
  EXPECT_EQ(test::RowText(page, 4), Row("EINS"));
  EXPECT_EQ(test::RowText(page, 5), Row("DREI"));
  EXPECT_EQ(test::RowText(page, 6), Blanks(52));
  EXPECT_EQ(test::RowText(page, 7), Blanks(52));
  EXPECT_EQ(test::RowText(page, 8), Blanks(52));
  EXPECT_EQ(test::RowText(page, 9), Row("ACHT"));
  EXPECT_EQ(test::RowText(page, 10), Blanks(52));
  EXPECT_EQ(test::RowText(page, 11), Blanks(52));
}

TEST_F(TextEditorRun, ClearingThePageAsksFirst) {
  const test::RunResult r = RunScript(kOpenEditor + Type("weg") + kClearPage + kAnswerNo + kNextPage + Type("hier") +
                                      kClearPage + kAnswerOk + kPreviousPage + kNextPage + "end\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // "Nein" kept page 1, "Ok" blanked page 2; each was written when it was left.
  const Bytes scratch = Read("HELP.SST");
  ASSERT_EQ(scratch.size(), 3 * files::kTextPageBytes);
  EXPECT_EQ(test::PageOf(scratch, 1), test::PageWithText(0, 0, "weg"));
  EXPECT_EQ(test::PageOf(scratch, 2), files::TextPage{});
}

TEST_F(TextEditorRun, AThreePageDocumentSavedFromPageTwoLoadsBackByteForByte) {
  const test::RunResult saved =
      RunScript(kOpenEditor + Type("Seite eins") + kNextPage + Type("Seite zwei") + kNextPage + Type("Seite drei") +
                kPreviousPage + SaveAs("BRIEF.WRI") + "shot saved.png\n" + kNextPage + kNextPage + "shot past.png\n" +
                Type("vier") + kNextPage + "end\n");
  ASSERT_EQ(saved.exit_code, 0) << saved.err;
  // The cursor stays where it was from page to page.
  const std::vector<files::TextPage> pages = {test::PageWithText(0, 0, "Seite eins"),
                                              test::PageWithText(10, 0, "Seite zwei"),
                                              test::PageWithText(20, 0, "Seite drei")};
  const Bytes document = Read("BRIEF.WRI");
  EXPECT_EQ(document, test::DocumentFile(pages));
  // Page 2 stayed on screen after saving; past the last page came a blank
  // page 4, written when it was left.
  const Bytes scratch = Read("HELP.SST");
  ASSERT_EQ(scratch.size(), 5 * files::kTextPageBytes);
  EXPECT_EQ(test::PageOf(scratch, 2), pages[1]);
  EXPECT_EQ(test::PageOf(scratch, 4), test::PageWithText(30, 0, "vier"));
  test::ExpectShotMatchesReference(Path("past.png"), "text_editor_past_last_page");

  const test::RunResult loaded = RunScript(kOpenEditor + Load("BRIEF.WRI") + SaveAs("kopie") + "end\n");
  ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
  EXPECT_EQ(Read("HELP.SST"), document);
  // A name given without its extension gets it.
  EXPECT_EQ(Read("kopie.WRI"), document);
  EXPECT_EQ(Read("BRIEF.WRI"), document);
}

TEST_F(TextEditorRun, DamagedDocumentsLoadWithoutEndingTheProgram) {
  files::TextPage loud;
  for (int c = 0; c < files::kTextColumns; ++c)
    for (int r = 0; r < files::kTextRows; ++r) loud.cell[c][r] = {uint8_t('A' + (c + r) % 26), 255};
  const Bytes loud_file = test::DocumentFile({loud});
  Write("BUNT.WRI", loud_file);
  Write("LEER.WRI", {});
  Bytes half = test::DocumentFile({test::PageWithText(0, 0, "ganz")});
  half.resize(half.size() + 600, 'x');
  Write("HALB.WRI", half);

  const test::RunResult r =
      RunScript(kOpenEditor + Type("alt") + Load("LEER.WRI") + "shot empty.png\n" + Load("HALB.WRI") +
                "shot half.png\n" + Load("BUNT.WRI") + "shot loud.png\n" + SaveAs("BUNT2.WRI") + "end\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Every colour byte survives the load and the save.
  EXPECT_EQ(Read("BUNT2.WRI"), loud_file);
  EXPECT_EQ(Read("LEER.WRI"), Bytes{});
  EXPECT_EQ(Read("HALB.WRI"), half);

  const platform::RgbImage empty = test::ReadShot(Path("empty.png"));
  const platform::RgbImage half_shot = test::ReadShot(Path("half.png"));
  const platform::RgbImage loud_shot = test::ReadShot(Path("loud.png"));
  // An empty document opens on a blank page: the old text is gone (the
  // cursor stands after it).
  for (int y = 114; y < 122; ++y)
    for (int x = 112; x < 136; ++x) ASSERT_EQ(test::ShotColour(empty, x, y), 15) << x << "," << y;
  // The whole page of the damaged one is shown, its loose end left out.
  int ink = 0;
  for (int y = 114; y < 122; ++y)
    for (int x = 112; x < 144; ++x) ink += test::ShotColour(half_shot, x, y) == 0;
  EXPECT_GT(ink, 20);
  // A colour byte of 255 is drawn in colour 15 (below the cursor's row).
  for (int y = 126; y < 254; ++y)
    for (int x = 120; x < 528; ++x) ASSERT_EQ(test::ShotColour(loud_shot, x, y), 15) << x << "," << y;
}

}  // namespace
