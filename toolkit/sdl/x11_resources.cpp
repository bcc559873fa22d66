// The X11 resources the back end reads itself: SDL reads Xft.dpi only on displays without
// XRandR, which no desktop X server is.
#include "toolkit/sdl/density.h"

#ifdef NEBULARK_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace sdl {

std::optional<std::string> readXftDpi() {
#ifdef NEBULARK_HAVE_X11
    // Our own short connection to the display SDL opened (both follow DISPLAY): SDL's own is
    // reachable only through a window, and the scale is needed before the window is made.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    std::optional<std::string> dpi;
    if (const char* value = XGetDefault(display, "Xft", "dpi"); value && *value) dpi = value;
    XCloseDisplay(display);
    return dpi;
#else
    return std::nullopt;
#endif
}

}  // namespace sdl
