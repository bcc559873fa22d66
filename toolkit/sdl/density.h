#pragma once
// The window's scale on this desktop: what the desktop says about its density, read from X11's
// resources, the toolkits' variables, Windows or SDL, and the choice made from it.
#include <functional>
#include <optional>
#include <string>

#include "toolkit/scale_choice.h"

namespace sdl {

// Chooses the scale for a window of the given logical size on the first display, telling stderr
// about any bad value or cut-down scale. SDL's video must be started.
int chooseWindowScale(const ui::ScaleRequest& request, int logicalWidth, int logicalHeight);

// What the desktop says about its density. SDL's video must be started.
ui::DesktopDensity readDesktopDensity();

// The scale chooseWindowScale() will most likely choose, from what can be known before SDL starts:
// the request, the toolkits' variables (read at the call) and, when the function it returns runs,
// the X display's Xft.dpi and size. It can run on a second thread while SDL starts, so that the
// pictures are decoded ahead at that scale. The choice itself may still differ: a panel that leaves
// the window too little room, SDL's own DPI, a desktop other than X11.
std::function<int()> scaleGuessBeforeVideo(const ui::ScaleRequest& request, int logicalWidth, int logicalHeight);

// What the X display says: the Xft.dpi resource, which desktops set for their scale and SDL does
// not read on a display with XRandR, and the size of its screen. Read once, by whichever thread
// asks first (the others wait for it); empty without X11 or when nothing is set.
struct X11Screen {
    std::optional<std::string> xftDpi;
    ui::ScreenArea size;
};
const X11Screen& readX11Screen();

// Lets threads use Xlib side by side, and makes a lost connection to the X display end the program
// with one line and status 1; called before anything opens the display.
void prepareXlib();

}  // namespace sdl
