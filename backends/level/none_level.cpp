/*
 * A stateless input whose reading is one fixed constant, so neither elapsed time nor call order
 * affects it.
 */
#include "backends/level/none_level.h"

namespace platform {
namespace {

class NoneLevel final : public LevelInput {
 public:
  uint8_t Read() override { return kUnconnectedLevel; }
  std::string Name() const override { return "none"; }
};

}  // namespace

std::unique_ptr<LevelInput> MakeNoneLevel() { return std::make_unique<NoneLevel>(); }

}  // namespace platform
