#include "screens/light/digital_player.h"

namespace screens {

void DigitalPlayer::Setup() {}
void DigitalPlayer::HandleCommand(const core::WidgetId&) {}
void DigitalPlayer::Done() { QuitLoop = 1; }

}  // namespace screens
