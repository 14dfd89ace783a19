// A file of this layer that reaches past it: the build must refuse it.
// refused: backends/lampport/ola_lamp_port.h
#include "backends/lampport/ola_lamp_port.h"
