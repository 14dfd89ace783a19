/*
 * Draws labelled value boxes, registers them as fields on the current page and runs the typing
 * loops that read a new value. FieldTextX gives the text origin to drawing, records and typing
 * alike, so a change there moves all of them together. The Add functions for fields draw first and
 * then store a record with the geometry and Id, but not the value shown. EnterNumber and EnterText
 * block until Enter and hand the result back to the caller; they store nothing in the module.
 */
#include "ui/field.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "ui/draw.h"

namespace ui {
namespace {

constexpr char kFullBlock = char(219);
constexpr char kCursor[] = "_";

// The box corners repeat the frame arithmetic of DrawFieldBox and must change with it. With x =
// 10, y = 20, the label "Age" and w = 5, tx is 42 and the box runs from (38, 16) to (86, 32).
core::Field MakeField(int x, int y, int text_colour, int box_colour, int light, int dark, std::string_view label,
                      std::string_view id, int w, int trigger) {
  const int tx = FieldTextX(x, label);
  core::Field f;
  f.LabelX = int16_t(x);
  f.LabelY = int16_t(y);
  f.BoxX1 = int16_t(tx - 4);
  f.BoxY1 = int16_t(y - 4);
  f.BoxX2 = int16_t(tx + 8 * w + 4);
  f.BoxY2 = int16_t(y + 12);
  f.TextColour = int16_t(text_colour);
  f.BoxColour = int16_t(box_colour);
  f.LightColour = int16_t(light);
  f.DarkColour = int16_t(dark);
  f.Trigger = int16_t(trigger);
  f.Width = int16_t(w);
  f.Id = std::string(id);
  f.Label = std::string(label);
  return f;
}

// An extended key arrives as 0 and its scan code; the scan code must not be
// taken for a typed character (Up would type "H").
uint8_t ReadTypedKey() {
  uint8_t key = platform::ReadKey();
  if (key == 0) {
    // Takes the scan code out of the queue; the 0 returned matches no branch of the typing loops,
    // so the key has no effect.
    platform::ReadKey();
    return 0;
  }
  return key;
}

// Digits with at most one decimal point; whatever follows the valid part
// (a second dot) is ignored. Never throws.
double ParseTypedNumber(const std::string& text) {
  std::string clean;
  bool dot = false;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      clean.push_back(ch);
    } else if (ch == '.' && !dot) {
      dot = true;
      clean.push_back(ch);
    } else {
      // "12.5.3" stops at the second dot and is read as 12.5.
      break;
    }
  }
  // Empty input or a lone dot counts as 0.
  if (clean.find_first_of("0123456789") == std::string::npos) return 0;
  if (clean.front() == '.') clean.insert(clean.begin(), '0');
  double value = 0;
  auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  (void)ptr;
  // More digits than a double can hold give the largest double, which RoundToInt16 would turn into
  // 32767.
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::max();
  if (ec != std::errc()) return 0;
  return value;
}

// The typing loop shared by number and text entry.
struct Entry {
  // The text starts at tx and has w cells of 8 pixels. c is the cell of the cursor, from 0 to w;
  // the loops end once it reaches w + 1.
  int tx, y, text_colour, box_colour, w;
  std::string buffer;
  int c = 0;

  void Cursor(int colour) const {
    // At c == w the cursor would fall outside the cells, so none is drawn.
    if (c < w) WriteText(tx + 8 * c, y, colour, kCursor);
  }
  void Show(int colour) const { WriteText(tx, y, colour, buffer); }
  void Append(char ch) {
    // Glyphs are erased by writing them again in the box colour. The cursor has to go before the
    // caller advances c, or the wrong cell would be cleared.
    Cursor(box_colour);
    buffer.push_back(ch);
    Show(text_colour);
  }
  void Backspace() {
    Cursor(box_colour);
    --c;
    // The old text is wiped while the buffer still holds the character being removed; after the
    // resize that glyph could no longer be erased.
    Show(box_colour);
    buffer.resize(size_t(std::max(c, 0)));
    Show(text_colour);
  }
  void Finish() const {
    // Enter has already pushed c past w, where Cursor draws nothing, so the last cursor is found
    // from the buffer length instead.
    if (int(buffer.size()) < w) WriteText(tx + 8 * int(buffer.size()), y, box_colour, kCursor);
  }
};

}  // namespace

int FieldTextX(int x, std::string_view label) { return x + 8 * (int(label.size()) + 1); }

void DrawFieldBox(std::string_view label, int x, int y, int text_colour, int box_colour, int light, int dark, int w) {
  const int tx = FieldTextX(x, label);
  platform::HidePointer();
  WriteText(x, y, text_colour, label);
  DrawFrame(tx - 4, y - 4, tx + 8 * w + 4, y + 12, light, dark, box_colour, 1, 1);
  // Blanks the cells with solid blocks in the box colour. The test keeps a negative w from
  // becoming a huge string length.
  if (w > 0) WriteText(tx, y, box_colour, std::string(size_t(w), kFullBlock));
  platform::ShowPointer();
}

std::string NumberText(double value) {
  std::array<char, 64> text{};
  char* end = text.data();
  // Whole numbers of any size an int64 holds print as plain digits.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e18) {
    // The double overload picks the shortest form and would write 100000 as "1e+05". The 1e18
    // limit keeps the cast within int64_t.
    end = std::to_chars(text.data(), text.data() + text.size(), int64_t(value)).ptr;
  } else {
    end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  }
  return std::string(text.data(), end);
}

void ShowNumber(int x, int y, int text_colour, int box_colour, int light, int dark, std::string_view label,
                double value, int w) {
  ShowText(x, y, text_colour, box_colour, light, dark, label, NumberText(value), w);
}

void ShowText(int x, int y, int text_colour, int box_colour, int light, int dark, std::string_view label,
              std::string_view text, int w) {
  // Longer text widens the box instead of running out of it: w = 3 with "12345" draws five cells.
  const int width = std::max(w, int(text.size()));
  platform::HidePointer();
  DrawFieldBox(label, x, y, text_colour, box_colour, light, dark, width);
  WriteText(FieldTextX(x, label), y, text_colour, text);
  platform::ShowPointer();
}

void AddNumberField(core::Module& m, int x, int y, int text_colour, int box_colour, int light, int dark,
                    std::string_view label, std::string_view id, int value, int w, int trigger) {
  ShowNumber(x, y, text_colour, box_colour, light, dark, label, double(value), w);
  auto f = std::make_unique<core::NumberField>(
      MakeField(x, y, text_colour, box_colour, light, dark, label, id, w, trigger));
  // Taken before the move empties f; the page then owns the field.
  m.NewNumberField = f.get();
  m.Pages[m.CurrentPage].NumberFields.push_back(std::move(f));
}

void AddTextField(core::Module& m, int x, int y, int text_colour, int box_colour, int light, int dark,
                  std::string_view label, std::string_view id, std::string_view text, int w, int trigger) {
  ShowText(x, y, text_colour, box_colour, light, dark, label, text, w);
  auto f = std::make_unique<core::TextField>(
      MakeField(x, y, text_colour, box_colour, light, dark, label, id, w, trigger));
  m.NewTextField = f.get();
  m.Pages[m.CurrentPage].TextFields.push_back(std::move(f));
}

double EnterNumber(int x, int y, int text_colour, int box_colour, int light, int dark, int w, std::string_view label) {
  DrawFieldBox(label, x, y, text_colour, box_colour, light, dark, w);
  Entry e{FieldTextX(x, label), y, text_colour, box_colour, w, {}};
  int d = 0;  // where the dot was typed; 0 while there is none
  do {
    e.Cursor(text_colour);
    const uint8_t key = ReadTypedKey();
    if (key == platform::kKeyEnter) {
      // Enter sets c to w here, and the test at the end of the loop raises it to w + 1. A last
      // digit also brings c to w, but without Enter the loop goes on, so a full field can still be
      // corrected.
      e.c = w;
    } else if (key == platform::kKeyBackspace && e.c > 0) {
      e.Backspace();
      // In "12.5" the dot was typed at c = 2; the second Backspace brings c back to 2, and a dot
      // is accepted again.
      if (e.c == d) d = 0;
    } else if (key >= '0' && key <= '9' && e.c < w) {
      e.Append(char(key));
      ++e.c;
    } else if (key == '.' && d == 0) {
      d = e.c;
      e.Append('.');
      if (e.c < w) ++e.c;
    }
    if (e.c == w && key == platform::kKeyEnter) ++e.c;
  } while (e.c <= w);
  e.Finish();
  return ParseTypedNumber(e.buffer);
}

std::string EnterText(int x, int y, int text_colour, int box_colour, int light, int dark, int w,
                      std::string_view label) {
  platform::FlushKeyboard();
  DrawFieldBox(label, x, y, text_colour, box_colour, light, dark, w);
  Entry e{FieldTextX(x, label), y, text_colour, box_colour, w, {}};
  do {
    e.Cursor(text_colour);
    const uint8_t key = ReadTypedKey();
    if (key == platform::kKeyEnter) {
      e.c = w + 1;
    } else if (key == platform::kKeyBackspace && e.c > 0) {
      e.Backspace();
    } else if (key >= 32 && key <= 124 && e.c < w) {
      e.Append(char(key));
      ++e.c;
    }
  } while (e.c <= w);
  e.Finish();
  return e.buffer;
}

void AddHotArea(core::Module& m, int x1, int y1, int x2, int y2, int trigger, std::string_view id) {
  // Nothing is drawn; the area exists only as a record on the current page.
  auto h = std::make_unique<core::HotArea>();
  h->X1 = int16_t(x1);
  h->Y1 = int16_t(y1);
  h->X2 = int16_t(x2);
  h->Y2 = int16_t(y2);
  h->Trigger = int16_t(trigger);
  h->Id = std::string(id);
  m.NewHotArea = h.get();
  m.Pages[m.CurrentPage].HotAreas.push_back(std::move(h));
}

int16_t RoundToInt16(double value) {
  // NaN would pass through the clamp and make the cast undefined. Clamping before rounding is
  // enough because the bounds are whole numbers: 40000 gives 32767, 2.5 gives 2.
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(std::clamp(value, -32768.0, 32767.0));
  return int16_t(r);
}

uint16_t RoundToUint16(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(std::clamp(value, 0.0, 65535.0));
  return uint16_t(r);
}

}  // namespace ui
