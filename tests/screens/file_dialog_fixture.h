#pragma once
// What the file dialog tests share: icons that tell the row pictures apart,
// a dialog that shows its state whenever a key is pressed, the places to
// click, and comparing drawn texts with how they ought to look.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "files/hand_over.h"
#include "platform/directory.h"
#include "platform/graphics.h"
#include "platform/png_file.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "platform/surface.h"
#include "screens/dialogs/file_dialog.h"
#include "support/headless_fixture.h"
#include "support/icon_files.h"
#include "support/shots.h"
#include "ui/draw.h"
#include "ui/icon_record.h"

namespace test::dialogs {

// The fill colour of each icon the dialogs draw; every other icon is grey.
inline int DialogIconColour(int icon) {
  switch (icon) {
    case 18: return 2;   // directory
    case 27: return 10;  // directory, selected
    case 31: return 1;   // file
    case 32: return 9;   // file, selected
    case 33: return 6;   // other
    case 34: return 14;  // attention
    case 36: return 5;   // drive
    default: return 7;
  }
}

// "Icon.Dat" with icons 0..39, each a 12 x 12 square outlined in black and
// filled with its colour.
inline void WriteDialogIcons() {
  WriteIconFile(40, [](int n) { return SquareIcon(12, DialogIconColour(n), true); });
}

inline void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// Where to click, for the window where it opens.
inline std::string ClickRow(int k) { return "click 150 " + std::to_string(16 * k + 116) + "\n"; }
inline std::string DoubleClickRow(int k) { return "dclick 150 " + std::to_string(16 * k + 116) + "\nwait 500\n"; }
// Buttons fire on a single left click; a second click at once would be a
// double click, so each is followed by a pause.
inline const char* kClickPlus = "click 289 288\nwait 500\n";
inline const char* kClickMinus = "click 289 120\nwait 500\n";
inline const char* kClickDriveA = "click 76 386\nwait 500\n";
inline const char* kClickDriveB = "click 112 386\nwait 500\n";
inline const char* kClickDriveC = "click 148 386\nwait 500\n";
inline const char* kClickConfirm = "click 237 385\nwait 500\n";
inline const char* kClickClose = "click 58 100\nwait 500\n";
inline const char* kState = "key space\nwait 100\n";
// Typing into one of the three boxes: click, then the text and Enter.
inline std::string TypeInto(const char* click, const std::string& text) {
  std::string script = std::string(click) + "wait 100\n";
  if (!text.empty()) script += "type \"" + text + "\"\n";
  return script + "key enter\nwait 100\n";
}
inline const char* kPathBox = "click 150 324\n";
inline const char* kMaskBox = "click 100 359\n";
inline const char* kNameBox = "click 230 359\n";
// A box beeps before it listens, and drops what came meanwhile.
inline const char* kMessageOk = "wait 1500\nclick 320 250\nwait 500\n";
inline const char* kQuestionOk = "wait 1500\nclick 240 250\nwait 500\n";
inline const char* kQuestionNo = "wait 1500\nclick 400 250\nwait 500\n";

struct Row {
  std::string name;
  uint8_t attribute = 0;
  bool operator==(const Row&) const = default;
};

// What a dialog showed and held at one moment.
struct DialogState {
  std::vector<uint8_t> pixels;
  std::array<Row, 11> rows;  // [1..10]
  std::string path, chosen, mask, cwd;
  int drive = 0, rows_shown = 0, selected = 0;

  uint8_t Pixel(int x, int y) const { return pixels[size_t(y) * platform::kScreenWidth + size_t(x)]; }
  // The centre of the row's icon tells which icon it is.
  uint8_t RowIconColour(int k, int dx = 0, int dy = 0) const { return Pixel(71 + dx, 16 * k + 117 + dy); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int k = 1; k <= 10; ++k) names.push_back(rows[size_t(k)].name);
    return names;
  }
};

template <class Dialog>
class DialogProbe : public Dialog {
 public:
  using Dialog::Dialog;
  std::vector<DialogState> states;

  void HandleCommand(const core::WidgetId& id) override {
    Dialog::HandleCommand(id);
    if (id == "QOR_Key") states.push_back(State());
  }

  DialogState State() const {
    DialogState s;
    const uint8_t* data = platform::Screen().Data();
    s.pixels.assign(data, data + platform::kScreenWidth * platform::kScreenHeight);
    for (int k = 1; k <= 10; ++k) s.rows[size_t(k)] = {this->rows_[size_t(k)].name, this->rows_[size_t(k)].attribute};
    s.path = this->path_;
    s.chosen = this->chosen_name_;
    s.mask = this->FileMask;
    s.cwd = platform::CurrentDirectory();
    s.drive = this->drive_;
    s.rows_shown = this->rows_shown_;
    s.selected = this->selected_row_;
    return s;
  }
};

using OpenProbe = DialogProbe<screens::OpenDialog>;
using SaveProbe = DialogProbe<screens::SaveDialog>;

// Runs a dialog as RunModule would. True when it closed itself, false when
// the script ended it (it was still open).
template <class Dialog>
bool RunDialog(Dialog& dialog) {
  dialog.Init();
  if (dialog.WindowRefused) return false;
  try {
    dialog.RunEventLoop();
  } catch (const platform::ExitProgram&) {
    return false;
  }
  return true;
}

// Whether the pixels of a state show text at (x, y) in colour 0 on a ground
// of ground_colour, over chars character cells: the same is drawn on the live
// screen and compared.
inline bool ShowsText(const DialogState& s, int x, int y, int ground_colour, const std::string& text, int chars) {
  for (int py = y; py < y + 8; ++py)
    for (int px = x; px < x + 8 * chars; ++px) platform::Screen().SetPixel(px, py, uint8_t(ground_colour));
  ui::WriteText(x, y, 0, text);
  for (int py = y; py < y + 8; ++py)
    for (int px = x; px < x + 8 * chars; ++px)
      if (s.Pixel(px, py) != platform::Screen().Pixel(px, py)) return false;
  return true;
}

inline bool RowShowsName(const DialogState& s, int k, const std::string& name, int dx = 0, int dy = 0) {
  return ShowsText(s, 100 + dx, 16 * k + 113 + dy, 11, name, 12);
}

// The "DATEI:" box, whose text starts at (178, 355).
inline bool NameBoxShows(const DialogState& s, const std::string& name) { return ShowsText(s, 178, 355, 15, name, 14); }
// The "PATH:" box shows a long path by its end.
inline bool PathBoxShows(const DialogState& s, const std::string& path) {
  return ShowsText(s, 59, 320, 15, path.size() <= 29 ? path : ".." + path.substr(path.size() - 27), 29);
}

// Whether a shot shows a message box with these two lines in its text panel.
inline bool ShotShowsBox(const std::string& shot_path, const std::string& line1, const std::string& line2) {
  return ShotShowsBoxLines(ReadShot(shot_path), line1, line2);
}

// Record 1 of a hand-over file, straight from its bytes.
inline files::HandOverRecord ReadHandOverBytes(const std::string& file) {
  const std::vector<uint8_t> bytes = ReadFile(file);
  EXPECT_EQ(bytes.size(), 2 * files::kHandOverBytes) << file;
  files::HandOverRecord r;
  if (bytes.size() < 2 * files::kHandOverBytes) return r;
  r.HandOverName.assign(bytes.begin() + 513, bytes.begin() + 513 + bytes[512]);
  r.HandOverDir.assign(bytes.begin() + 769, bytes.begin() + 769 + bytes[768]);
  return r;
}

// Each test runs in a fresh directory with its own drive table: A is a home
// directory made for it, B the directory it starts in.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_path_ = platform::CurrentDirectory();
    if (const char* home = getenv("HOME")) saved_home_ = home;
    // Beside the test directory, so that it is not listed there.
    home_ = dir_path_ + "-home";
    fs::create_directory(home_);
    setenv("HOME", home_.c_str(), 1);
    platform::ResetDrives(dir_path_);
    WriteDialogIcons();
  }
  void TearDown() override {
    platform::RemoveFrontEnd();
    if (saved_home_)
      setenv("HOME", saved_home_->c_str(), 1);
    else
      unsetenv("HOME");
    platform::ResetDrives(fs::current_path().string());
    std::error_code ec;
    fs::remove_all(home_, ec);
  }
  // The test directory as the system spells it.
  const std::string& Dir() const { return dir_path_; }
  const std::string& Home() const { return home_; }

  TempDir dir_;
  std::string dir_path_, home_;
  std::optional<std::string> saved_home_;
};

}  // namespace test::dialogs
