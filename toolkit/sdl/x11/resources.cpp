#include <X11/Xlib.h>

#include "toolkit/sdl/x11/x11.h"

namespace sdl::x11 {

std::optional<std::string> readXftDpi() {
    // A short connection of our own to the display SDL opened (both follow DISPLAY): SDL's own is
    // reachable only through a window, and the scale is needed before the window is made.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    std::optional<std::string> dpi;
    if (const char* value = XGetDefault(display, "Xft", "dpi"); value && *value) dpi = value;
    XCloseDisplay(display);
    return dpi;
}

namespace {
void (*endOnLoss)() = nullptr;
}  // namespace

void endOnLostDisplay(void (*end)()) {
    endOnLoss = end;
    XSetIOErrorHandler([](Display*) -> int {
        endOnLoss();
        return 0;  // not reached: `end` ends the program
    });
}

}  // namespace sdl::x11
