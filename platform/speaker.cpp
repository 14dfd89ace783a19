/*
 * Remembers the current tone and passes only changes of it to the front end and the tone log; a
 * negative pitch counts as silence.
 */
#include "platform/speaker.h"

#include "platform/front_end.h"
#include "platform/logs.h"
#include "platform/service_reset.h"

namespace platform {
namespace {
int& Tone() {
  static int hz = 0;
  return hz;
}
}  // namespace

void ResetSpeaker() { Tone() = 0; }

void Sound(int hz) {
  if (hz < 0) hz = 0;
  if (hz == Tone()) return;
  Tone() = hz;
  CurrentFrontEnd().Tone(hz);
  LogTone(hz);
}

void NoSound() { Sound(0); }

int CurrentTone() { return Tone(); }

}  // namespace platform
