// A file of this layer that reaches past it: the build must refuse it.
// refused: platform/level/wav_level.h
#include "platform/level/wav_level.h"
