// A file of this layer that reaches past it: the build must refuse it.
// refused: <sndfile.h>
#include <sndfile.h>
