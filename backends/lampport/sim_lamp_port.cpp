/*
 * Remembers just the latest byte written; with no device to open, the maker needs no error string.
 */
#include "backends/lampport/sim_lamp_port.h"

namespace platform {
namespace {

class SimLampPort final : public LampPort {
 public:
  void Write(uint8_t byte) override { byte_ = byte; }
  std::string Name() const override { return "sim"; }

 private:
  uint8_t byte_ = 0;
};

}  // namespace

std::unique_ptr<LampPort> MakeSimLampPort() { return std::make_unique<SimLampPort>(); }

}  // namespace platform
