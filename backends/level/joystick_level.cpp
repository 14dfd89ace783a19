/*
 * Polls a joystick and turns the position of axis 0 into a level. MakeJoystickLevel opens the
 * device, and JoystickLevel then owns the descriptor and closes it. Each Read drains the waiting
 * events into axis_ and converts the last position.
 */
#include "backends/level/joystick_level.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

class JoystickLevel final : public LevelInput {
 public:
  JoystickLevel(int fd, std::string device) : fd_(fd), device_(std::move(device)) {}
  ~JoystickLevel() override { ::close(fd_); }
  JoystickLevel(const JoystickLevel&) = delete;
  JoystickLevel& operator=(const JoystickLevel&) = delete;

  uint8_t Read() override {
    // Take every event that has come since the last reading; an unplugged
    // stick leaves the last position.
    js_event event;
    // The descriptor is non-blocking, so an empty queue makes read fail and ends the loop instead
    // of stalling the caller.
    while (::read(fd_, &event, sizeof event) == ssize_t(sizeof event)) {
      // The driver marks the starting positions it sends after opening with JS_EVENT_INIT; masking
      // that bit lets them count too.
      if ((event.type & ~JS_EVENT_INIT) == JS_EVENT_AXIS && event.number == 0) axis_ = event.value;
    }
    return AxisToLevel(axis_);
  }
  std::string Name() const override { return "joystick:" + device_; }

 private:
  int fd_;
  std::string device_;
  int axis_ = 0;
};

}  // namespace

uint8_t AxisToLevel(int axis_value) {
  // Position 0 gives 32767 * 255 / 65534 = 127, plus 1 is 128.
  int v = axis_value < -32767 ? -32767 : axis_value > 32767 ? 32767 : axis_value;
  // -32767..32767 onto 1..255 with 0 at 128, rounded to the nearest.
  return uint8_t(1 + ((v + 32767) * 254 + 32767) / 65534);
}

std::unique_ptr<LevelInput> MakeJoystickLevel(const std::string& device, std::string& error) {
  std::string path = device.empty() ? kDefaultJoystickDevice : device;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "joystick: " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<JoystickLevel>(fd, path);
}

}  // namespace platform
