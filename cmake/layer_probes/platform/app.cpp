// A file of this layer that reaches past it: the build must refuse it.
// refused: app/command_line.h
#include "app/command_line.h"
