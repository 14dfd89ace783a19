/*
 * Stands in as a stream's buffer, passing everything on to the original and keeping a copy until
 * stopped.
 */
#include "app/start_errors.h"

namespace app {

StartErrors::StartErrors(std::ostream& stream) : stream_(stream), original_(stream.rdbuf(this)) {}

// The stream must still exist here to get its buffer back.
StartErrors::~StartErrors() { stream_.rdbuf(original_); }

int StartErrors::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  if (keeping_) text_ += char(c);
  return original_->sputc(char(c));
}

std::streamsize StartErrors::xsputn(const char* s, std::streamsize n) {
  if (keeping_) text_.append(s, size_t(n));
  return original_->sputn(s, n);
}

int StartErrors::sync() { return original_->pubsync(); }

}  // namespace app
