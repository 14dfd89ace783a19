// A file of this layer that reaches past it: the build must refuse it.
// refused: <SDL2/SDL_audio.h>
#include <SDL2/SDL_audio.h>
