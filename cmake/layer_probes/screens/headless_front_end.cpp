// A file of this layer that reaches past it: the build must refuse it.
// refused: frontends/headless/script.h
#include "frontends/headless/script.h"
