// A file of this layer that reaches past it: the build must refuse it.
// refused: ui/window.h
#include "ui/window.h"
