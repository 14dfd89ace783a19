// A file of this layer that reaches past it: the build must refuse it.
// refused: platform/headless/script.h
#include "platform/headless/script.h"
