// What the back end reads from the X display itself: SDL reads Xft.dpi only on displays without
// XRandR, which no desktop X server is.
#include <mutex>

#include "toolkit/sdl/density.h"
#include "toolkit/sdl/process.h"

#ifdef NEBULARK_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace sdl {

void prepareXlib() {
#ifdef NEBULARK_HAVE_X11
    XInitThreads();
    // Xlib's own handler prints lines of its own and runs the exit handlers while other threads may
    // still use what those destroy; and two threads that lose the connection together would each
    // print them.
    XSetIOErrorHandler([](Display*) -> int { endNow("nebulark: lost the connection to the display\n", 1); });
#endif
}

const X11Screen& readX11Screen() {
    static X11Screen screen;
#ifdef NEBULARK_HAVE_X11
    static std::once_flag read;
    std::call_once(read, [] {
        // A short connection of our own to the display SDL opens (both follow DISPLAY): SDL's own is
        // reachable only through a window, and the scale is needed before the window is made.
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        if (const char* value = XGetDefault(display, "Xft", "dpi"); value && *value) screen.xftDpi = value;
        screen.size = {DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
        XCloseDisplay(display);
    });
#endif
    return screen;
}

}  // namespace sdl
