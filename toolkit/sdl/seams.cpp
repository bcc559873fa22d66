#include "toolkit/sdl/seams.h"

#include <cstring>

#include "toolkit/sdl/density.h"
#include "toolkit/sdl/display.h"
#include "toolkit/sdl/fatal.h"

#ifdef NEBULARK_HAVE_X11
#include "toolkit/sdl/x11/x11.h"
#endif
#ifdef NEBULARK_HAVE_WAYLAND
#include "toolkit/sdl/wayland/wayland_present.h"
#endif
#ifdef __EMSCRIPTEN__
#include "toolkit/sdl/web/page.h"
#endif

namespace sdl {

bool WindowSurfacePresenter::present(std::span<const SDL_Rect> places) {
    return SDL_UpdateWindowSurfaceRects(window_, places.data(), int(places.size())) == 0;
}

namespace {

#ifdef NEBULARK_HAVE_WAYLAND
// The window in the desktop's units, with the presenter at the compositor's scale; empty where the
// window cannot be made on Wayland.
Seams openOnWayland(int clientWidth, int clientHeight, const ui::ScaleRequest& request) {
    SDL_Window* window = openScalableWindow(clientWidth, clientHeight);
    std::unique_ptr<WaylandPresenter> presenter =
        window ? WaylandPresenter::open(window, clientWidth, clientHeight) : nullptr;
    if (!presenter) {
        if (window) SDL_DestroyWindow(window);
        return {};
    }
    const ui::ScaleChoice choice = chooseWindowScale(request, clientWidth, clientHeight, presenter->outputScale());
    presenter->start(choice.scale, !choice.asked);  // a scale the player asked for stays on any output
    if (!presenter->surface()) fatal("cannot make the window's frame");
    return {window, choice.scale, std::move(presenter), std::make_unique<SdlEventWait>()};
}
#endif

}  // namespace

Seams openWindowWithSeams(int clientWidth, int clientHeight, const ui::ScaleRequest& request) {
    Seams seams;
#ifdef NEBULARK_HAVE_WAYLAND
    // Where the window cannot be made on Wayland, SDL's video is started again on X11, unless the
    // user named the driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "wayland") == 0) {
        seams = openOnWayland(clientWidth, clientHeight, request);
        if (seams.window) return seams;
        if (!driverChosenHere()) fatal("cannot open the window");
        restartVideoOnX11();
    }
#endif
    seams.scale = chooseWindowScale(request, clientWidth, clientHeight).scale;
    seams.window = openWindow(clientWidth * seams.scale, clientHeight * seams.scale);
#ifdef NEBULARK_HAVE_X11
    seams.presenter = x11::presenter(seams.window);
    seams.wait = x11::eventWait(seams.window);
#endif
#ifdef __EMSCRIPTEN__
    seams.presenter = std::make_unique<CanvasPresenter>(seams.window);
    seams.wait = std::make_unique<PageWait>();
#endif
    if (!seams.presenter) seams.presenter = std::make_unique<WindowSurfacePresenter>(seams.window);
    if (!seams.wait) seams.wait = std::make_unique<SdlEventWait>();
    keepOnScreen(seams.window);
    return seams;
}

}  // namespace sdl
