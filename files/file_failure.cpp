/*
 * Chooses the German message for a file problem and shortens file names to fit a message box line.
 * Error codes and file attributes map to fixed texts, with a general text for codes that have none
 * of their own.
 */
#include "files/file_failure.h"

#include "platform/directory.h"
#include "platform/run_error.h"

namespace files {

const char* ReadFailureText(int code) {
  switch (code) {
    case platform::kErrFileNotFound: return "Datei nicht gefunden !";
    case platform::kErrPathNotFound: return "Pfad nicht gefunden !";
    case platform::kErrTooManyOpenFiles: return "Zu viele offene Dateien !";
    case platform::kErrAccessDenied: return "Zugriff verweigert !";
    default: return "Fehler beim Lesen !";
  }
}

const char* WriteFailureText(int code) {
  switch (code) {
    case platform::kErrPathNotFound: return "Pfad nicht gefunden !";
    case platform::kErrTooManyOpenFiles: return "Zu viele offene Dateien !";
    case platform::kErrAccessDenied: return "Zugriff verweigert !";
    case platform::kErrWriteProtected: return "Datenträger schreibgeschützt !";
    default: return "Fehler beim Schreiben !";
  }
}

// The tail must be shorter than 32 characters, because room is unsigned. " wird benutzt !" has 15,
// leaving 17: a 20-character name loses its first 4 to one "~" and keeps its last 16.
std::string NamedFileLine(const std::string& file_cp437, const std::string& tail_cp437) {
  // What one line of a message box holds.
  constexpr size_t kLineChars = 32;
  const size_t room = kLineChars - tail_cp437.size();
  std::string name = file_cp437;
  if (name.size() > room) name.replace(0, name.size() - (room - 1), 1, '~');
  return name.append(tail_cp437);
}

std::string InUseLine(const std::string& file_cp437) {
  // Dropping the directory first leaves the room to the file name itself.
  const size_t slash = file_cp437.rfind('/');
  return NamedFileLine(slash == std::string::npos ? file_cp437 : file_cp437.substr(slash + 1), " wird benutzt !");
}

const char* ReplaceRefusalText(const std::string& target_cp437) {
  switch (platform::FileAttribute(target_cp437)) {
    case platform::kAttrReadOnly: return "Datei ist schreibgeschützt !";
    case platform::kAttrDirectory:
    case platform::kAttrSpecial: return "Zugriff verweigert !";
    default: return nullptr;
  }
}

}  // namespace files
