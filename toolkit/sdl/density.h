#pragma once
// The window's scale on this desktop: what the desktop says about its density, read from X11's
// resources, the toolkits' variables, Windows or SDL, and the choice made from it.
#include "toolkit/scale_choice.h"

namespace sdl {

// Chooses the scale for a window of the given logical size on the first display, telling stderr
// about any bad value or cut-down scale. SDL's video must be started. Where the compositor scales
// windows itself (Wayland), compositorScale is the window's pixels per unit there: it is the
// desktop's say, and the window's size in units does not grow with the scale.
ui::ScaleChoice chooseWindowScale(const ui::ScaleRequest& request, int logicalWidth, int logicalHeight,
                                  std::optional<double> compositorScale = {});

}  // namespace sdl
