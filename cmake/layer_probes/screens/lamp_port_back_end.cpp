// A file of this layer that reaches past it: the build must refuse it.
// refused: platform/lampport/ola_lamp_port.h
#include "platform/lampport/ola_lamp_port.h"
