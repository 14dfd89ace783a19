/*
 * Supplies what a screen gets when it overrides nothing, and the resets of the two hand-over
 * files, which blank HandOverRecord in memory first and then write that blank record out.
 */
#include "core/module.h"

#include "files/hand_over.h"
#include "platform/graphics.h"
#include "platform/mouse.h"

namespace core {

bool EventMatches(uint8_t event, int16_t trigger) {
  // Trigger 30 accepts events 10 and 15; any other trigger needs its exact code.
  return event == trigger || (trigger == kTriggerLeftAny && (event == event::kLeftClick || event == event::kLeftDouble));
}

void Module::HandleCommand(const WidgetId&) {}

void Module::Setup() {}

void Module::Done() {
  platform::LeaveGraphics();
  QuitLoop = 1;
}

void Module::Init() {
  Setup();
  platform::ResetEvents();
}

void Module::Close() { Done(); }

void Module::ClearOpenHandOver() {
  HandOverRecord = {};
  files::WriteHandOver(files::kOpenHandOverFile, HandOverRecord, true);
}

void Module::ClearSaveHandOver() {
  HandOverRecord = {};
  files::WriteHandOver(files::kSaveHandOverFile, HandOverRecord, true);
}

}  // namespace core
