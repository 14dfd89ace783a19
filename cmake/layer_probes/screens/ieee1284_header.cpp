// A file of this layer that reaches past it: the build must refuse it.
// refused: <ieee1284.h>
#include <ieee1284.h>
