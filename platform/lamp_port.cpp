/*
 * Takes a lamp backend string apart and sends whole lamp bytes to the installed port. Installing,
 * writing and reading back share one state, the port and its last byte. Parsing touches none of
 * it, so a choice can be checked before any port exists.
 */
#include "platform/lamp_port.h"

#include <limits>

#include "platform/backend_choice.h"
#include "platform/front_end.h"
#include "platform/logs.h"
#include "platform/parport_name.h"
#include "platform/whole_number.h"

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

// Splits at the first colon: 3:9011 gives universe 3 and port 9011. An empty universe keeps the
// value already in choice. The port is stored before the universe is checked, so choice may be
// partly changed on false.
bool ParseOla(const std::string& backend, const std::string& args, LampPortChoice& choice, std::string& reason) {
  std::string universe_text = args;
  if (auto colon = args.find(':'); colon != std::string::npos) {
    universe_text = args.substr(0, colon);
    const std::string port_text = args.substr(colon + 1);
    if (!ParseWholeNumber<uint16_t>(port_text, 1, 65535, choice.rpc_port)) {
      reason = "bad RPC port \"" + port_text + "\" in \"" + backend + "\" (1..65535)";
      return false;
    }
  }
  if (!universe_text.empty() &&
      !ParseWholeNumber<unsigned>(universe_text, 0, std::numeric_limits<unsigned>::max(), choice.universe)) {
    reason = "bad universe \"" + universe_text + "\" in \"" + backend + "\" (a whole number)";
    return false;
  }
  return true;
}

}  // namespace

bool ParseLampPortChoice(const std::string& backend, LampPortChoice& choice, std::string& reason) {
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

bool CheckLampPortChoice(const std::string& backend, std::string& reason) {
  LampPortChoice choice;
  return ParseLampPortChoice(backend, choice, reason);
}

void InstallLampPort(std::unique_ptr<LampPort> port) {
  // The assignment destroys the old port before the status is cleared, so a message posted during
  // its destruction would be wiped too.
  State().port = std::move(port);
  PostOutputStatus("");  // what the old port had to say is over
  State().last_byte = 0;  // nothing has gone through the new port yet
}

void WriteLampPort(uint8_t byte) {
  LampPortState& s = State();
  // With no port installed the byte is still remembered and logged, so the log does not depend on
  // hardware.
  if (s.port) s.port->Write(byte);
  s.last_byte = byte;
  LogLampWrite(byte);
}

uint8_t LastLampPortByte() { return State().last_byte; }

}  // namespace platform
