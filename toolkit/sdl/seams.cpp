#include "toolkit/sdl/seams.h"

namespace sdl {

bool WindowSurfacePresenter::present(std::span<const SDL_Rect> places) {
    // Through SDL's own calls a whole frame and its places cost the same round trip.
    return SDL_UpdateWindowSurfaceRects(window_, places.data(), int(places.size())) == 0;
}

Seams seamsFor(SDL_Window* window) { return {std::make_unique<WindowSurfacePresenter>(window), std::make_unique<SdlEventWait>()}; }

}  // namespace sdl
