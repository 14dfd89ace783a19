#include "app/terminal.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool ErrorStreamIsSeen() {
  if (::isatty(STDERR_FILENO)) return true;
  // Opening /dev/tty fails (ENXIO) exactly when there is no controlling
  // terminal.
  const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return false;
  ::close(tty);
  return true;
}

}  // namespace platform
