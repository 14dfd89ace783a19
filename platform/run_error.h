#pragma once
// How the program ends abnormally or at once. Both are exceptions so that the
// stack unwinds (closing every file) before main leaves graphics and exits.

#include <stdexcept>
#include <string>

namespace platform {

// A failed checked file operation or allocation: main prints
// "Runtime error N" (and the detail on a second line when there is one) on
// standard error and exits with code N.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, std::string detail)
      : std::runtime_error("Runtime error " + std::to_string(code)), code_(code), detail_(std::move(detail)) {}
  int code() const { return code_; }
  const std::string& detail() const { return detail_; }

 private:
  int code_;
  std::string detail_;
};

// The program ends now with the given exit code: the window was closed, the
// script said "end" or ran out, or a back end could not start.
class ExitProgram : public std::exception {
 public:
  explicit ExitProgram(int code, std::string message = {}) : code_(code), message_(std::move(message)) {}
  int code() const { return code_; }
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return "program exit"; }

 private:
  int code_;
  std::string message_;
};

// A checked operation on a file whose directory another running copy of
// the program holds: a run-time error that also tells which file it was.
class FileInUse : public RuntimeError {
 public:
  FileInUse(std::string file_cp437, std::string detail_utf8)
      : RuntimeError(5, std::move(detail_utf8)), file_(std::move(file_cp437)) {}
  const std::string& file() const { return file_; }  // code page 437, as the caller named it

 private:
  std::string file_;
};

[[noreturn]] inline void RunError(int code, std::string detail = {}) { throw RuntimeError(code, std::move(detail)); }

// Run-time error numbers the platform produces.
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrPathNotFound = 3;
inline constexpr int kErrTooManyOpenFiles = 4;
inline constexpr int kErrAccessDenied = 5;
inline constexpr int kErrDiskRead = 100;
inline constexpr int kErrDiskWrite = 101;
inline constexpr int kErrFileNotOpen = 103;
inline constexpr int kErrWriteProtected = 150;
inline constexpr int kErrHeapOverflow = 203;

}  // namespace platform
