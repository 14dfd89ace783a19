#include "screens/mainmenu/main_menu.h"

#include "ui/draw.h"

namespace screens {

void MainMenu::Setup() { ui::InitGraphics(); }

}  // namespace screens
