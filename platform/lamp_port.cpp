#include "platform/lamp_port.h"

#include <charconv>
#include <limits>

#include "platform/backend_choice.h"
#include "platform/lampport/ola_lamp_port.h"
#include "platform/lampport/parport_lamp_port.h"
#include "platform/lampport/sim_lamp_port.h"
#include "platform/logs.h"

namespace platform {
namespace {

struct LampPortState {
  std::unique_ptr<LampPort> port;  // null: the byte goes nowhere but the log
  uint8_t last_byte = 0;
};

LampPortState& State() {
  static LampPortState state;
  return state;
}

// A whole decimal number in min..max, nothing else around it.
template <typename T>
bool ParseNumber(const std::string& text, T min, T max, T& value) {
  unsigned long long v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end || v < min || v > max) return false;
  value = T(v);
  return true;
}

std::unique_ptr<LampPort> MakeOla(const std::string& args, std::string& error) {
  unsigned universe = kOlaDefaultUniverse;
  uint16_t rpc_port = kOlaDefaultRpcPort;
  std::string universe_text = args, port_text;
  if (auto colon = args.find(':'); colon != std::string::npos) {
    universe_text = args.substr(0, colon);
    port_text = args.substr(colon + 1);
    if (!ParseNumber<uint16_t>(port_text, 1, 65535, rpc_port)) {
      error = "ola: bad RPC port \"" + port_text + "\" (1..65535)";
      return nullptr;
    }
  }
  if (!universe_text.empty() &&
      !ParseNumber<unsigned>(universe_text, 0, std::numeric_limits<unsigned>::max(), universe)) {
    error = "ola: bad universe \"" + universe_text + "\"";
    return nullptr;
  }
  return MakeOlaLampPort(universe, rpc_port, error);
}

}  // namespace

std::unique_ptr<LampPort> MakeLampPort(const std::string& backend, std::string& error) {
  const auto [kind, args, has_args] = SplitBackendChoice(backend);
  if (kind == "sim" && !has_args) return MakeSimLampPort();
  if (kind == "parport") return MakeParportLampPort(args, error);
  if (kind == "ola") return MakeOla(args, error);
  error = "lamps: unknown lamp port \"" + backend + "\" (sim, parport[:DEVICE], ola[:UNIVERSE[:PORT]])";
  return nullptr;
}

void InstallLampPort(std::unique_ptr<LampPort> port) {
  State().port = std::move(port);
  State().last_byte = 0;  // nothing has gone through the new port yet
}

void WriteLampPort(uint8_t byte) {
  LampPortState& s = State();
  if (s.port) s.port->Write(byte);
  s.last_byte = byte;
  LogLampWrite(byte);
}

uint8_t LastLampPortByte() { return State().last_byte; }

}  // namespace platform
