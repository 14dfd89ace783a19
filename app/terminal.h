#pragma once
// Whether anyone reads the error stream. Started from a terminal the
// program has a controlling terminal (or at least writes its errors to
// one); started from a desktop menu it has neither, and its lines go to a
// journal nobody watches.

namespace platform {

// True unless the error stream is no terminal and there is no controlling
// terminal either.
bool ErrorStreamIsSeen();

}  // namespace platform
