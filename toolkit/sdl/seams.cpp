#include "toolkit/sdl/seams.h"

#ifdef NEBULARK_HAVE_X11
#include "toolkit/sdl/x11/x11.h"
#endif
#ifdef __EMSCRIPTEN__
#include "toolkit/sdl/web/page.h"
#endif

namespace sdl {

bool WindowSurfacePresenter::present(std::span<const SDL_Rect> places) {
    return SDL_UpdateWindowSurfaceRects(window_, places.data(), int(places.size())) == 0;
}

Seams seamsFor(SDL_Window* window) {
    Seams seams;
#ifdef NEBULARK_HAVE_X11
    seams = {x11::presenter(window), x11::eventWait(window)};
#endif
#ifdef __EMSCRIPTEN__
    seams = {std::make_unique<CanvasPresenter>(window), std::make_unique<PageWait>()};
#endif
    if (!seams.presenter) seams.presenter = std::make_unique<WindowSurfacePresenter>(window);
    if (!seams.wait) seams.wait = std::make_unique<SdlEventWait>();
    return seams;
}

}  // namespace sdl
