// What a screen may include: the toolkit, lamps, files and the platform's
// service headers. This probe must build.
#include "core/module.h"
#include "files/light_module.h"
#include "lamps/lamp_output.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/record_file.h"
#include "ui/window.h"

int ProbeScreensMayIncludeServices() { return files::kSteps; }
