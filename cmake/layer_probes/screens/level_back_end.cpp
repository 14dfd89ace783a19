// A file of this layer that reaches past it: the build must refuse it.
// refused: backends/level/wav_level.h
#include "backends/level/wav_level.h"
