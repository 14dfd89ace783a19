#pragma once
// The two tape scans of the video recorder, which build a new working video
// list from a tape that plays: the video scan, where the user presses NEXT
// at each change of song, and the cassette scan, which listens to the level
// and splits the tape into pauses and titles by itself. Their state is the
// recorder's; the recorder's command table hands their commands here.

#include <cstdint>
#include <string>

namespace screens {

class VideoRecorder;

class TapeScans {
 public:
  static constexpr int kPage = 3;

  // "ScanSong": asks first; "Ja" empties the list and opens the window.
  void AskVideoScan(VideoRecorder& r);
  void StartScan(VideoRecorder& r);  // "StartScan"
  void NextScan(VideoRecorder& r);   // "NextScan", only while a scan runs
  void StopScan(VideoRecorder& r);   // "StopScan", only while a scan runs
  // "Taste6": an empty list and the cassette window.
  void OpenCassetteScan(VideoRecorder& r);
  void CasStart(VideoRecorder& r);   // "Cas_Start": listens until "STOP"
  void CasStop(VideoRecorder& r);    // "Cas_Stop"

  // Marks on the UnwrappedClock, so that a scan across midnight times its
  // songs as any other.
  int64_t ScanStart = 0;  // the video scan's start; 0 = none running
  int64_t LastMark = 0;   // the last entry boundary
  uint8_t ScanActive = 0; // the next close of the window reloads the list
  uint8_t CasRunning = 0; // 1 while the cassette scan listens

 private:
  void RunCassetteScan(VideoRecorder& r);
  // One pair of readings and the click check after it; false when the
  // scan has been stopped.
  bool TakePair(VideoRecorder& r, int& difference);
  // Pairs until six changing ones come in a row: the end of a pause.
  bool WaitForSound(VideoRecorder& r, int& counter);
  // A pause timed from since, made an entry; false when the scan stopped.
  bool RunPause(VideoRecorder& r, int& counter, int64_t since);
  void CountEntry(VideoRecorder& r, const char* name, int32_t length_cs);
  void ShowCassetteText(VideoRecorder& r, int y, const char* label, const std::string& text);
  void ShowCassetteNumber(VideoRecorder& r, int y, const char* label, int32_t value, int width);
  void ShowScanCounts(VideoRecorder& r);
};

// The working list as a scan leaves it: emptied files, the name "NewVideo"
// and no entry in memory; and the entries in memory written out.
void ClearWorkingList(VideoRecorder& r);
void SaveWorkingList(VideoRecorder& r);

}  // namespace screens
