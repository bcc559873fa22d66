#pragma once
// The window's scale on this desktop: what the desktop says about its density, read from X11's
// resources, the toolkits' variables, Windows or SDL, and the choice made from it.
#include <optional>
#include <string>

#include "toolkit/scale_choice.h"

namespace sdl {

// Chooses the scale for a window of the given logical size on the first display, telling stderr
// about any bad value or cut-down scale. SDL's video must be started.
int chooseWindowScale(const ui::ScaleRequest& request, int logicalWidth, int logicalHeight);

// What the desktop says about its density. SDL's video must be started.
ui::DesktopDensity readDesktopDensity();

// The Xft.dpi resource of the X display, which desktops set for their scale and SDL does not
// read on a display with XRandR; nothing elsewhere or when it is not set.
std::optional<std::string> readXftDpi();

}  // namespace sdl
