#pragma once
// The lamp port: eight output lines, one write of the whole byte at a time.
// Back ends (sim, parport, ola) live in platform/lampport/.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class LampPort {
 public:
  virtual ~LampPort() = default;
  virtual void Write(uint8_t byte) = 0;
  virtual std::string Name() const = 0;
};

// Whether backend names a lamp port in a form MakeLampPort takes ("sim",
// "parport[:DEVICE]", "ola[:UNIVERSE[:PORT]]"); if not, reason says why.
bool CheckLampPortChoice(const std::string& backend, std::string& reason);

// Builds the back end named by a --lamps backend. Returns null and sets error
// to one line naming the back end and the reason when it cannot start.
std::unique_ptr<LampPort> MakeLampPort(const std::string& backend, std::string& error);

void InstallLampPort(std::unique_ptr<LampPort> port);  // null = the do-nothing port
// Writes the byte to the installed port and to the lamp log.
void WriteLampPort(uint8_t byte);
uint8_t LastLampPortByte();  // what the last write sent (0 before any)

}  // namespace platform
