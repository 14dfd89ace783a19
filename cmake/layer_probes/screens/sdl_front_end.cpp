// A file of this layer that reaches past it: the build must refuse it.
// refused: frontends/sdl/sdl_front_end.h
#include "frontends/sdl/sdl_front_end.h"
