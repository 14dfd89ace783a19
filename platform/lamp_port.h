#pragma once
// The lamp port: eight output lines, one write of the whole byte at a time.
// Back ends (sim, parport, ola) and MakeLampPort, which builds the one a
// choice names, live in backends/lampport/.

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

inline constexpr unsigned kOlaDefaultUniverse = 1;
inline constexpr uint16_t kOlaDefaultRpcPort = 9010;

// A --lamps backend taken apart. The command line checks it before anything
// starts; MakeLampPort builds from it.
enum class LampPortKind { Sim, Parport, Ola };

struct LampPortChoice {
  LampPortKind kind = LampPortKind::Sim;
  std::string device;  // parport
  unsigned universe = kOlaDefaultUniverse;
  uint16_t rpc_port = kOlaDefaultRpcPort;
};

// "sim", "parport[:DEVICE]" or "ola[:UNIVERSE[:PORT]]"; false with the
// reason when backend names no lamp port in a form MakeLampPort takes.
bool ParseLampPortChoice(const std::string& backend, LampPortChoice& choice, std::string& reason);
bool CheckLampPortChoice(const std::string& backend, std::string& reason);

void InstallLampPort(std::unique_ptr<LampPort> port);  // null = the do-nothing port
// Writes the byte to the installed port and to the lamp log.
void WriteLampPort(uint8_t byte);
uint8_t LastLampPortByte();  // what the last write sent (0 before any)

}  // namespace platform
