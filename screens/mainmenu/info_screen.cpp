#include "screens/mainmenu/info_screen.h"

namespace screens {

void OpenInfoScreen(core::Module&) {}

}  // namespace screens
