#pragma once
// The PC speaker: a square-wave tone until it is silenced. Each change is
// written to the tone log when one is open.

namespace platform {

void Sound(int hz);
void NoSound();
int CurrentTone();  // 0 when silent

}  // namespace platform
