#pragma once
// A back end named on the command line: "kind" or "kind:arguments".

#include <string>

namespace platform {

struct BackendChoice {
  std::string kind, args;
  bool has_args = false;
};

inline BackendChoice SplitBackendChoice(const std::string& text) {
  BackendChoice choice{text, {}, false};
  if (auto colon = text.find(':'); colon != std::string::npos) {
    choice.kind = text.substr(0, colon);
    choice.args = text.substr(colon + 1);
    choice.has_args = true;
  }
  return choice;
}

}  // namespace platform
