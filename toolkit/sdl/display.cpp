#include "toolkit/sdl/display.h"

#include <algorithm>

#include "toolkit/sdl/fatal.h"

namespace sdl {

bool driverChosenHere() {
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    return !named || !*named;
}

void startVideo() {
    // Without a named driver SDL 2 falls back to its offscreen one when there is no display, and
    // the game would run with no window at all. A driver in SDL_VIDEODRIVER still wins. Wayland is
    // tried only where a compositor announces itself in a way its library can follow: asked
    // blindly, or for a display name with no XDG_RUNTIME_DIR to find it in, that library prints
    // complaints of its own. There it comes first, for the window is shown at the output's own
    // scale (through XWayland a 200 % desktop enlarges it, blurred); a build without its presenter
    // would fare no better there than through XWayland, and keeps X11 first.
    // Elsewhere (Windows, and a page, where emcc defines __unix__ too) SDL's first driver is the
    // platform's own.
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
    const char* waylandDisplay = SDL_getenv("WAYLAND_DISPLAY");
    const bool wayland =
        SDL_getenv("WAYLAND_SOCKET") || (waylandDisplay && (waylandDisplay[0] == '/' || SDL_getenv("XDG_RUNTIME_DIR")));
#ifdef NEBULARK_HAVE_WAYLAND
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wayland ? "wayland,x11" : "x11", SDL_HINT_DEFAULT);
#else
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland" : "x11", SDL_HINT_DEFAULT);
#endif
#endif
    // A click that gives the window focus is a shot like any other: SDL would drop it otherwise.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A fixed window of small pictures needs no GPU: drawing straight into the window's own
    // surface starts in a third of the time and a ninth of the memory of a GL renderer, and lets a
    // frame show just the places that changed. Users can still override this through SDL's variable.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // On Windows, learn each monitor's own scale instead of being stretched blurry by the system.
    SDL_SetHintWithPriority(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2", SDL_HINT_DEFAULT);
    // No SDL_INIT_TIMER: the game's timers run on its own loop, and SDL's would only start a thread
    // that sleeps for the whole game.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fatal("cannot start the display");
}

void restartVideoOnX11() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fatal("cannot start the display");
}

SDL_Window* openScalableWindow(int width, int height) {
    return SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
}

namespace {

SDL_Window* createWindow(int width, int height) {
    SDL_Window* window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN);
    if (!window) fatal("cannot open the window");
    return window;
}

}  // namespace

SDL_Window* openWindow(int width, int height) {
    SDL_Window* window = createWindow(width, height);
    if (SDL_GetWindowSurface(window)) return window;

    // SDL knows no surface format for some depths (8 and 30 bits on X11). It can still give the
    // window a surface of its own that it copies to the screen through a renderer, but it decides
    // which kind to make once per start of its video, so start it again allowing that.
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fatal("cannot start the display");
    window = createWindow(width, height);
    if (!SDL_GetWindowSurface(window)) fatal("cannot get a surface for the window on this display");
    return window;
}

void keepOnScreen(SDL_Window* window) {
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width <= usable.w && height <= usable.h) return;
    const int x = usable.x + std::max(0, (usable.w - width) / 2), y = usable.y + std::max(0, (usable.h - height) / 2);
    SDL_SetWindowPosition(window, x, y);
}

}  // namespace sdl
