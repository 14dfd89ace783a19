// The headless script parser. A script it takes has its actions in time
// order, on the screen, within the script's own clock, and at most one end;
// one it refuses says which line and leaves nothing behind.
// libFuzzer options: -max_len=4096 -dict=fuzz/script.dict

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontends/headless/script.h"
#include "platform/surface.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::headless::ActionKind;
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::headless::Script script;
  std::string error;
  if (!platform::headless::ParseScript(text, "/show", script, error)) {
    Require(error.rfind("line ", 0) == 0);
    Require(script.actions.empty() && !script.has_end && script.last_line_ms == 0);
    return 0;
  }
  uint64_t previous_ms = 0;
  int ends = 0;
  for (const platform::headless::Action& action : script.actions) {
    Require(action.at_ms >= previous_ms && action.at_ms <= script.last_line_ms);
    previous_ms = action.at_ms;
    Require(action.x >= 0 && action.x < platform::kScreenWidth && action.y >= 0 &&
            action.y < platform::kScreenHeight);
    if (action.kind == ActionKind::Shot) Require(!action.path.empty() && action.path.front() == '/');
    if (action.kind == ActionKind::End) ++ends;
  }
  Require(ends == (script.has_end ? 1 : 0));
  return 0;
}
