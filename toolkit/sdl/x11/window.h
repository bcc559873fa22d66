#pragma once
// The X11 display and window behind an SDL window, for the parts of this folder that talk to X11
// themselves. Included after other headers: Xlib's macros (None, Bool, Status) would break them.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace sdl::x11 {

struct X11Window {
    Display* display = nullptr;  // null where the window is not on X11
    Window window = 0;
};

inline X11Window x11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

}  // namespace sdl::x11
