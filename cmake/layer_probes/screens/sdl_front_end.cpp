// A file of this layer that reaches past it: the build must refuse it.
// refused: platform/sdl/sdl_front_end.h
#include "platform/sdl/sdl_front_end.h"
