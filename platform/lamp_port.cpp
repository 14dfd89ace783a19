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

enum class LampPortKind { Sim, Parport, Ola };

struct LampPortChoice {
  LampPortKind kind = LampPortKind::Sim;
  std::string device;  // parport
  unsigned universe = kOlaDefaultUniverse;
  uint16_t rpc_port = kOlaDefaultRpcPort;
};

bool ParseOla(const std::string& backend, const std::string& args, LampPortChoice& choice, std::string& reason) {
  std::string universe_text = args;
  if (auto colon = args.find(':'); colon != std::string::npos) {
    universe_text = args.substr(0, colon);
    const std::string port_text = args.substr(colon + 1);
    if (!ParseNumber<uint16_t>(port_text, 1, 65535, choice.rpc_port)) {
      reason = "bad RPC port \"" + port_text + "\" in \"" + backend + "\" (1..65535)";
      return false;
    }
  }
  if (!universe_text.empty() &&
      !ParseNumber<unsigned>(universe_text, 0, std::numeric_limits<unsigned>::max(), choice.universe)) {
    reason = "bad universe \"" + universe_text + "\" in \"" + backend + "\" (a whole number)";
    return false;
  }
  return true;
}

bool ParseChoice(const std::string& backend, LampPortChoice& choice, std::string& reason) {
  const auto [kind, args, has_args] = SplitBackendChoice(backend);
  if (kind == "sim" && !has_args) {
    choice.kind = LampPortKind::Sim;
    return true;
  }
  if (kind == "parport") {
    choice.kind = LampPortKind::Parport;
    choice.device = args;
    if (!args.empty() && !IsParportName(args)) {
      reason = "\"" + args + "\" is not a parallel port (/dev/parport0, parport0 or 0x378)";
      return false;
    }
    return true;
  }
  if (kind == "ola") {
    choice.kind = LampPortKind::Ola;
    return ParseOla(backend, args, choice, reason);
  }
  reason = "\"" + backend + "\" is not a lamp port (sim, parport[:DEVICE], ola[:UNIVERSE[:PORT]])";
  return false;
}

}  // namespace

bool CheckLampPortChoice(const std::string& backend, std::string& reason) {
  LampPortChoice choice;
  return ParseChoice(backend, choice, reason);
}

std::unique_ptr<LampPort> MakeLampPort(const std::string& backend, std::string& error) {
  LampPortChoice choice;
  if (!ParseChoice(backend, choice, error)) {
    error = "lamps: " + error;
    return nullptr;
  }
  switch (choice.kind) {
    case LampPortKind::Sim: return MakeSimLampPort();
    case LampPortKind::Parport: return MakeParportLampPort(choice.device, error);
    case LampPortKind::Ola: return MakeOlaLampPort(choice.universe, choice.rpc_port, error);
  }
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
