#pragma once
// The lamp and tone logs of the command line: one line per event, the time
// in milliseconds since start with three decimals, a space and the value.

#include <string>

namespace platform {

void OpenLampLog(const std::string& path_utf8);
void OpenToneLog(const std::string& path_utf8);
void CloseLogs();
void LogLampWrite(int byte);
void LogTone(int hz);

}  // namespace platform
