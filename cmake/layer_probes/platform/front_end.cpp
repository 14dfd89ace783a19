// A file of this layer that reaches past it: the build must refuse it.
// refused: frontends/headless/headless_front_end.h
#include "frontends/headless/headless_front_end.h"
