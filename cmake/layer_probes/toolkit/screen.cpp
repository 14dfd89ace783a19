// A file of this layer that reaches past it: the build must refuse it.
// refused: screens/mainmenu/main_menu.h
#include "screens/mainmenu/main_menu.h"
