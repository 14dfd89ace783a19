/*
 * Loads a menu definition from file, draws its titles under the window's title bar and runs the
 * drop-downs. LoadMenuBar fills MenuDef, and the drawing and hit tests compute their coordinates
 * from it and from the window's present position. TrackMenuBar finds the title under a click and
 * calls DropMenu, which reports through MenuState (1 chosen, 3 clicked outside) and MenuChoice.
 * Menu numbers count from 1 throughout, while the arrays start at 0.
 */
#include "ui/menu_bar.h"

#include <algorithm>
#include <string>

#include "platform/mouse.h"
#include "platform/record_file.h"
#include "platform/timing.h"
#include "ui/draw.h"
#include "ui/io_error.h"
#include "ui/menu_definition.h"
#include "ui/message_box.h"

namespace ui {
namespace {

constexpr char kFullBlock = char(219);
constexpr int kMaxMenuWidth = int(kMenuTextBytes) - 1;  // no entry is wider

// Whatever put MenuDef there, only what the record can hold is used.
int MenuCount(const core::Module& m) { return std::clamp<int>(m.MenuDef.MenuCount, 0, kMaxMenus); }
// The menu number is not checked here; callers must pass 1 to MenuCount, since 0 would index
// before the array.
int EntryCount(const core::Module& m, int menu) {
  return std::clamp<int>(m.MenuDef.EntryCount[menu - 1], 0, kMaxEntries);
}
// Only an upper limit is needed, because the stored width is an unsigned byte.
int MenuWidth(const core::Module& m, int menu) {
  return std::min<int>(m.MenuDef.MenuWidth[menu - 1], kMaxMenuWidth);
}
int MenuX(const core::Module& m, int menu) { return m.MenuDef.MenuX[menu - 1] & 0xff; }
// The view points into MenuDef and must not be kept across a reload. Index 0 is the title.
std::string_view MenuText(const core::Module& m, int menu, int j) {
  std::string_view text = m.MenuDef.MenuText[menu - 1][j];
  return text.substr(0, kMaxMenuWidth);
}

// Everything is placed from the menu window as it stands now, so the bar
// follows a dragged window.
struct Bar {
  int bx, top, right;  // the bar's left end, the window's top and right
};
// A MenuPage outside 1..kPageCount falls back to Pages[0], so the index stays valid.
Bar BarOf(const core::Module& m) {
  const int page = m.MenuPage >= 1 && m.MenuPage <= core::kPageCount ? m.MenuPage : 0;
  const core::Rect outer = m.Pages[page].OuterRect();
  return {outer.x1 + 11, outer.y1, outer.x2};
}

// One character is 8 pixels wide: with the window's left edge at 100 and MenuX 3, the title starts
// at 100 + 11 + 24 = 135.
int TitleX(const core::Module& m, int menu) { return BarOf(m).bx + 8 * MenuX(m, menu); }

struct Drop {
  int left, top, right, bottom;
  core::Rect box;
};
// For a title at x 135, width 10 and 3 entries, left is 130, right 223 and bottom lies 64 below
// top. The box adds 3 pixels at the left, right and bottom, and is the area saved, framed and
// hit-tested.
Drop DropOf(const core::Module& m, int menu) {
  Drop d;
  d.left = TitleX(m, menu) - 5;
  d.top = BarOf(m).top + 49;
  d.right = d.left + 8 * MenuWidth(m, menu) + 13;
  d.bottom = d.top + 16 * EntryCount(m, menu) + 16;
  d.box = {int16_t(d.left - 3), int16_t(d.top), int16_t(d.right + 3), int16_t(d.bottom + 3)};
  return d;
}

bool Hits(core::Module& m, int x1, int y1, int x2, int y2) {
  m.HitTest(x1, y1, x2, y2);
  return m.HitFlag == 1;
}
bool HitsBox(core::Module& m, const core::Rect& r) { return Hits(m, r.x1, r.y1, r.x2, r.y2); }
// Entry 1 covers top + 13 to top + 27 and entry 2 starts at top + 29, so a click inside the box
// can still miss every entry.
bool HitsEntry(core::Module& m, const Drop& d, int j) {
  return Hits(m, d.left, d.top + 16 * j - 3, d.right, d.top + 16 * j + 11);
}

void WaitForClick(core::Module& m, bool double_too) {
  for (;;) {
    const uint8_t e = m.PollEvent();
    if (e == core::event::kLeftClick || (double_too && e == core::event::kLeftDouble)) return;
    if (e == core::event::kNone) platform::IdleYield();
  }
}

// Two rows of blocks, 6 pixels apart, form a bar taller than one text row. They cover the old
// text, so the entry's text has to be written last.
void DrawEntry(core::Module& m, int menu, const Drop& d, int j, bool highlighted) {
  const std::string bar(size_t(MenuWidth(m, menu) + 2), kFullBlock);
  const int bar_colour = highlighted ? 1 : m.MenuBackColour;
  WriteText(d.left - 1, d.top + 16 * j - 3, bar_colour, bar);
  WriteText(d.left - 1, d.top + 16 * j + 3, bar_colour, bar);
  WriteText(d.left + 8, d.top + 16 * j, highlighted ? 15 : m.MenuTextColour, MenuText(m, menu, j));
}

}  // namespace

void LoadMenuBar(core::Module& m, std::string_view name, int record, int back_colour, int text_colour) {
  const std::string file_name = std::string(name) + ".PDM";
  platform::IoResult();  // nothing left over from an earlier unchecked operation
  platform::RecordFile file;
  file.Assign(file_name);
  {
    // Checking is off for the open alone, so a missing file comes back as a result code to ask
    // about.
    platform::IoCheckingScope unchecked(false);
    file.Reset(kMenuDefBytes);
  }
  if (IoErrorMessage(m)) {
    platform::ResetEvents();
    QuestionBox(m, "Ja", "Ignorieren", 11, m.IoErrorText, "Datei: " + std::string(name) + " anlegen ?");
    // Declining leaves the old MenuDef, colours and MenuBarActive untouched. Any key counts as the
    // last button, so it declines too.
    if (m.DialogResult != 1) return;
    // The new file is empty, so the read below reports it as unreadable and
    // the bar is set up from the MenuDef already held.
    CreateMenuFile(name);
    file.Assign(file_name);
    file.Reset(kMenuDefBytes);
  }

  file.Seek(record);
  MenuDefBytes bytes{};
  {
    platform::IoCheckingScope unchecked(false);
    file.Read(bytes);
  }
  // A failed read keeps the previous MenuDef, because decoding happens only in the other branch;
  // the bar is still drawn and activated afterwards.
  if (IoErrorMessage(m)) {
    platform::ResetEvents();
    MessageBox(m, "OK", 11, m.IoErrorText, "Kann Datei nicht Lesen !");
  } else {
    m.MenuDef = DecodeMenuDefinition(bytes);
  }
  file.Close();

  DrawMenuTitles(m);
  m.MenuBackColour = int16_t(back_colour);
  m.MenuTextColour = int16_t(text_colour);
  m.MenuBarActive = 1;
}

void DrawMenuTitles(core::Module& m) {
  const Bar bar = BarOf(m);
  platform::HidePointer();
  for (int menu = 1; menu <= MenuCount(m); ++menu) WriteText(TitleX(m, menu), bar.top + 36, 0, MenuText(m, menu, 0));
  platform::ShowPointer();
}

void TrackMenuBar(core::Module& m) {
  m.MenuChoice = {};
  const Bar bar = BarOf(m);
  // Clicks outside the title strip end here, with MenuChoice already cleared.
  if (!Hits(m, bar.bx, bar.top + 29, bar.right - 11, bar.top + 49)) return;
  for (bool again = true; again;) {
    again = false;
    for (int menu = 1; menu <= MenuCount(m); ++menu) {
      const int x = TitleX(m, menu);
      // The clickable width follows the title's length: five characters give 40 pixels.
      const int width = 8 * int(MenuText(m, menu, 0).size());
      if (!Hits(m, x, bar.top + 29, x + width, bar.top + 49)) continue;
      DropMenu(m, menu);
      // A click outside the drop-down may have landed on another title.
      if (m.MenuState == 3) {
        m.MenuChoice = {};
        again = true;
      }
      break;
    }
  }
}

// MenuState steers the loop: 0 waits for a click, 2 means an entry was highlighted and a further
// click has already arrived, 1 and 3 end it. An invalid menu number returns with 0 and draws
// nothing.
void DropMenu(core::Module& m, int menu) {
  m.MenuState = 0;
  if (menu < 1 || menu > MenuCount(m)) return;
  const Drop d = DropOf(m, menu);
  const int entries = EntryCount(m, menu);

  platform::HidePointer();
  SaveBoxBackground(m, d.box.x1, d.box.y1, d.box.x2, d.box.y2);
  DrawFrame(d.box.x1, d.box.y1, d.box.x2, d.box.y2, m.MenuBackColour, m.MenuBackColour, m.MenuBackColour, 1, 1);
  for (int j = 1; j <= entries; ++j) WriteText(d.left + 8, d.top + 16 * j, m.MenuTextColour, MenuText(m, menu, j));
  platform::ShowPointer();

  do {
    // In state 2 the click that left the highlighted entry is still untested, so it is used now;
    // waiting here would lose it.
    if (m.MenuState != 2) WaitForClick(m, false);
    if (!HitsBox(m, d.box)) {
      m.MenuState = 3;
      break;
    }
    bool on_entry = false;
    for (int j = 1; j <= entries; ++j) {
      if (!HitsEntry(m, d, j)) continue;
      on_entry = true;
      DrawEntry(m, menu, d, j, true);
      m.MenuState = 2;
      // The first click only highlights. A second click, or a double click, on the same entry
      // chooses it.
      WaitForClick(m, true);
      if (HitsEntry(m, d, j)) {
        // Entry numbers are reported one higher than their index: menu 2, entry 3 gives {2, 4}.
        m.MenuChoice = {int16_t(menu), int16_t(j + 1)};
        m.MenuState = 1;
      } else {
        DrawEntry(m, menu, d, j, false);
        // Still inside the box, the state remains 2 and the next pass tests this same click
        // against the other entries.
        if (!HitsBox(m, d.box)) m.MenuState = 3;
      }
      break;
    }
    // A click between the entries waits for the next one instead of being
    // tested again and again.
    if (!on_entry) m.MenuState = 0;
  } while (m.MenuState != 1 && m.MenuState != 3);

  platform::HidePointer();
  // Every way out of the loop comes through here, so the background saved above is put back
  // exactly once.
  RestoreBoxBackground(m, d.box.x1, d.box.y1);
  platform::ShowPointer();
}

}  // namespace ui
