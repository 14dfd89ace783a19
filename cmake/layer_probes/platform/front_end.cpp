// A file of this layer that reaches past it: the build must refuse it.
// refused: platform/headless/headless_front_end.h
#include "platform/headless/headless_front_end.h"
