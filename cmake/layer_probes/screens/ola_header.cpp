// A file of this layer that reaches past it: the build must refuse it.
// refused: <ola/DmxBuffer.h>
#include <ola/DmxBuffer.h>
