/*
 * Parses the back end's text into a choice, then hands the parts that matter to the maker of that
 * kind, whose error passes through unchanged.
 */
#include "backends/lampport/make_lamp_port.h"

#include "backends/lampport/ola_lamp_port.h"
#include "backends/lampport/parport_lamp_port.h"
#include "backends/lampport/sim_lamp_port.h"

namespace platform {

std::unique_ptr<LampPort> MakeLampPort(const std::string& backend, std::string& error, const DmxPatch* patch) {
  LampPortChoice choice;
  if (!ParseLampPortChoice(backend, choice, error)) {
    error = "lamps: " + error;
    return nullptr;
  }
  switch (choice.kind) {
    case LampPortKind::Sim: return MakeSimLampPort();
    case LampPortKind::Parport: return MakeParportLampPort(choice.device, error);
    case LampPortKind::Ola:
      // A patch replaces the universe in the choice, which then goes unused.
      return MakeOlaLampPort(patch ? *patch : LampLinePatch(choice.universe), choice.rpc_port, error);
  }
  return nullptr;
}

}  // namespace platform
