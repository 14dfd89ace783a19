#pragma once
// What the program says on the error stream while it starts, kept so that
// a user who started it from a desktop menu, and never sees that stream,
// can be shown it in a box.

#include <ostream>
#include <streambuf>
#include <string>

namespace app {

// Copies what goes to the stream from now until Stop; the stream still
// gets all of it.
class StartErrors final : private std::streambuf {
 public:
  explicit StartErrors(std::ostream& stream);
  ~StartErrors() override;
  StartErrors(const StartErrors&) = delete;
  StartErrors& operator=(const StartErrors&) = delete;

  void Stop() { keeping_ = false; }
  const std::string& text() const { return text_; }

 private:
  int overflow(int c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

  std::ostream& stream_;
  std::streambuf* original_;
  std::string text_;
  bool keeping_ = true;
};

}  // namespace app
