/*
 * Turns numeric I/O results into readable texts and creates empty menu files. A caller runs a file
 * operation unchecked, then asks IoErrorMessage whether it failed; the text it finds goes into the
 * module's IoErrorText, where a message box can pick it up.
 */
#include "ui/io_error.h"

#include <string>
#include <utility>

#include "platform/record_file.h"
#include "ui/menu_definition.h"

namespace ui {
namespace {

// The platform's I/O result codes and their texts, spelt as the user has
// always seen them.
constexpr std::pair<int, std::string_view> kMessages[] = {
    {1, "Invalid function number"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write-protecte"},
    {151, "Bad drive request struct length (655)"},
    {152, "Drive not ready"},
    {154, "CRC error in data"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector Not Found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {200, "Division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {203, "Heap overflow error"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
    {208, "Overlay manager not installed"},
    {209, "Overlay file read error"},
    {210, "Object not initialized"},
    {211, "Call to abstract method"},
    {212, "Stream registration error"},
    {213, "Collection index out of range"},
    {214, "Collection overflow error"},
};

}  // namespace

// Scans the table from the top. The returned view points at a string literal, so it stays valid
// for the whole run.
std::string_view IoErrorTextFor(int code) {
  for (const auto& [known, text] : kMessages)
    if (known == code) return text;
  return {};
}

bool IoErrorMessage(core::Module& m) { return IoErrorMessage(m, platform::IoResult()); }

// The return value tells of failure, not of a known text: code 13 is absent from the table, yet
// yields true.
bool IoErrorMessage(core::Module& m, int code) {
  if (code == 0) return false;
  if (std::string_view text = IoErrorTextFor(code); !text.empty()) m.IoErrorText = std::string(text);
  return true;
}

// Checking stays on until the function returns, so a failure here does not wait for a later
// IoErrorMessage call.
void CreateMenuFile(std::string_view name) {
  platform::IoCheckingScope checked(true);
  platform::RecordFile file;
  file.Assign(std::string(name) + ".PDM");
  // Rewrite leaves a file without any record; the record size only sets the unit for later access.
  file.Rewrite(kMenuDefBytes);
  file.Close();
}

}  // namespace ui
