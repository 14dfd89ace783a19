#include "frontends/sdl/x_server_probe.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

namespace platform::sdl {
namespace {

constexpr int kTcpPortBase = 6000;  // display N listens on 6000 + N
constexpr int kWaitMs = 1000;

// Connects without waiting longer than kWaitMs for a host that does not
// answer at all.
bool Connects(int domain, const sockaddr* address, socklen_t length) {
  const int fd = ::socket(domain, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return true;  // no way to tell
  bool connected = ::connect(fd, address, length) == 0;
  if (!connected && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    connected = ::poll(&p, 1, kWaitMs) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
  ::close(fd);
  return connected;
}

// The server's socket in the file system and, on Linux, the abstract one
// of the same name.
bool LocalAnswers(const std::string& number) {
  const std::string path = "/tmp/.X11-unix/X" + number;
  for (const bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t at = abstract ? 1 : 0;  // an abstract name starts with a zero byte
    std::memcpy(address.sun_path + at, path.data(), path.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + at + path.size() + (abstract ? 0 : 1));
    if (Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length)) return true;
  }
  return false;
}

bool HostAnswers(const std::string& host, int number) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(kTcpPortBase + number).c_str(), &hints, &found) != 0) return false;
  bool answers = false;
  for (const addrinfo* a = found; a && !answers; a = a->ai_next) answers = Connects(a->ai_family, a->ai_addr, a->ai_addrlen);
  ::freeaddrinfo(found);
  return answers;
}

}  // namespace

bool XServerAnswers(const std::string& display) {
  const size_t colon = display.rfind(':');
  if (colon == std::string::npos) return true;
  std::string host = display.substr(0, colon);
  const std::string rest = display.substr(colon + 1);
  const std::string number = rest.substr(0, rest.find('.'));
  if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos) return true;
  if (host.rfind("tcp/", 0) == 0) return HostAnswers(host.substr(4), std::stoi(number));
  if (host.rfind("unix/", 0) == 0) host = host.substr(5);
  // As Xlib does, a local name falls back to TCP on this machine.
  if (host.empty() || host == "unix") return LocalAnswers(number) || HostAnswers("localhost", std::stoi(number));
  if (host.find('/') != std::string::npos) return true;  // a socket path of another system's making
  return HostAnswers(host, std::stoi(number));
}

}  // namespace platform::sdl
