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

const char* ReplaceRefusalText(const std::string& target_cp437) {
  switch (platform::FileAttribute(target_cp437)) {
    case platform::kAttrReadOnly: return "Datei ist schreibgeschützt !";
    case platform::kAttrDirectory:
    case platform::kAttrSpecial: return "Zugriff verweigert !";
    default: return nullptr;
  }
}

}  // namespace files
