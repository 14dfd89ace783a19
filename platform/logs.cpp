/*
 * Keeps two independent logs, lamps and tones, each writing a timed line per event and doing
 * nothing while it has no open file.
 */
#include "platform/logs.h"

#include <cstdio>

#include "platform/timing.h"

namespace platform {
namespace {

struct Log {
  std::FILE* file = nullptr;
  void Open(const std::string& path) {
    // Reopening closes the earlier file first. An empty path leaves the log off; otherwise new
    // lines go after those already in the file.
    Close();
    if (!path.empty()) file = std::fopen(path.c_str(), "a");
  }
  void Close() {
    if (file) std::fclose(file);
    file = nullptr;
  }
  void Line(int value) {
    if (!file) return;
    std::fprintf(file, "%.3f %d\n", ElapsedMs(), value);
    std::fflush(file);  // a log must survive a run that ends abruptly
  }
};

Log& LampLog() {
  static Log log;
  return log;
}
Log& ToneLog() {
  static Log log;
  return log;
}

}  // namespace

void OpenLampLog(const std::string& path_utf8) { LampLog().Open(path_utf8); }
void OpenToneLog(const std::string& path_utf8) { ToneLog().Open(path_utf8); }
void CloseLogs() {
  LampLog().Close();
  ToneLog().Close();
}
void LogLampWrite(int byte) { LampLog().Line(byte); }
void LogTone(int hz) { ToneLog().Line(hz); }

}  // namespace platform
