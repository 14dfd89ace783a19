#pragma once
// The start screen and hub of the program.

#include "core/module.h"

namespace screens {

class MainMenu : public core::Module {
 public:
  void Setup() override;
};

}  // namespace screens
