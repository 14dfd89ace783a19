#pragma once
// The interactive video recorder: a front panel with a cassette slot, a
// dot-matrix display, number, function and transport keys. A cassette is a
// video list: inserting one loads a saved list into the working list; the
// keys step through its entries, edit, add, insert, exchange and delete
// them, save the list and play it on the lamps in order or at random.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/module.h"
#include "files/hand_over.h"
#include "files/setup_record.h"
#include "files/video_entry.h"
#include "screens/sound/analyser_window.h"
#include "screens/sound/drum_window.h"
#include "screens/sound/tape_scan.h"
#include "screens/video/video_ring.h"
#include "ui/image_store.h"
#include "ui/window.h"

namespace screens {

class VideoRecorder : public core::Module {
 public:
  void Setup() override;
  // The commands of the panel's table, each taken only while its condition
  // holds; a command without a row does nothing.
  void HandleCommand(const core::WidgetId& id) override;
  void Done() override;

  std::string VideoName;       // "NONAME", a loaded list's name, or "NewVideo"
  uint8_t DoorOpen = 1;        // 1 while no video is inserted
  int16_t EntryCount = 0;
  int16_t CurrentEntry = 0;    // 1..EntryCount, 0 = none; also the ring position
  screens::VideoRing VideoList;
  files::VideoEntry EntryBuffer;
  files::SetupRecord SetupRecord;
  uint8_t SavedLamps = 0;
  // The windows of the sound analyser, the drum and the tape scans, opened
  // by the keys 4, 5, 6 and "SCANER" on page 3 (their small windows on page
  // 2), with their state.
  AnalyserWindow Analyser;
  DrumWindow Drum;
  TapeScans Scans;

  // Display fields, as laid out for the window where it opened.
  enum class NumberField { Entry, Count };

 private:
  // Whether the conditions a command of the table needs hold.
  bool Holds(unsigned needs) const;

  // Building the panel.
  void DrawDisplay();
  void AddKeys();
  void OpenSlotFirstTime();
  void MotorSound();

  // The display.
  void LcdText(int x, int y, std::string_view text, const ui::Image& background);
  void LcdNumber(int n, NumberField field);
  void ShowText(std::string_view text);
  void ShowVideoName() { ShowText("VIDEO: " + VideoName); }
  void ShowEntryName();
  void DrawStepMarker(int place, int colour);
  void PutSlotPicture(int x, int y, const ui::Image& picture);

  // The list.
  void LoadWorkingList();
  void ReloadKeepPosition();

  // One function per command.
  void OpenOrClose();
  void InsertVideo();
  void SaveVideo();
  // name := the list the chosen name stands for; false when nothing was
  // chosen, or (after a message) when nothing is left of the name.
  bool ChosenList(const files::HandOverRecord& chosen, std::string& name);
  void Report(const std::string& line_cp437);
  void NewVideo();
  void AddModule();
  void AskExchange();
  void ExchangeEntry();
  void AskDelete();
  void DeleteEntry();
  void InsertModule();
  void InsertEntry();
  void EditEntrySteps();
  void EditEntryTiming();
  void StepForward();
  void StepBack();
  void PlayInOrder();
  void PlayRandom();

  // The sound windows (screens/sound/) take their commands straight from
  // the table; closing their windows is the recorder's.
  void CloseWindow();
  void CloseSmallWindow();

  enum class Order { InTurn, Random };
  void Play(Order order);
  bool PlayEntry(int64_t end_cs);
  // The entry after CurrentEntry, round again after the last.
  void AdvanceEntry();

  ui::Offset offset_;  // how far the window has been dragged
  ui::Image closed_slot_, open_slot_;
  ui::Image text_background_, entry_background_, count_background_;
};

}  // namespace screens
