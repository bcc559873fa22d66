#include "toolkit/sdl/web/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "toolkit/sdl/clock.h"

namespace sdl {
namespace {

// The program sleeps until Module.nebularkWake is called or `ms` pass (-1: no limit). The call
// comes from inside SDL's queueing of an event, while the program's code is on the stack: the
// sleep ends on the next microtask, once that code has returned to the browser.
EM_ASYNC_JS(void, sleepUntilWoken, (int ms), {
    await new Promise(resolve => {
        let timer = null;
        const done = () => {
            if (timer !== null) clearTimeout(timer);
            Module.nebularkWake = null;
            resolve();
        };
        if (ms >= 0) timer = setTimeout(done, ms);
        Module.nebularkWake = () => queueMicrotask(done);
    });
});

EM_JS(void, wakeSleeper, (), {
    if (Module.nebularkWake) Module.nebularkWake();
});

// A turn of the browser's task queue without the 4 ms that browsers add to a timeout of 0 set
// from a timeout's own callback, as emscripten_sleep(0) is.
EM_ASYNC_JS(void, turnOfTheBrowser, (), {
    await new Promise(resolve => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(0);
    });
});

}  // namespace

std::optional<double> pagePixelRatio() {
    const double ratio = emscripten_get_device_pixel_ratio();
    if (ratio > 0) return ratio;
    return std::nullopt;
}

void letBrowserRun() { turnOfTheBrowser(); }

PageWait::PageWait() { SDL_AddEventWatch(wake, this); }

PageWait::~PageWait() { SDL_DelEventWatch(wake, this); }

int SDLCALL PageWait::wake(void*, SDL_Event*) {
    wakeSleeper();
    return 0;
}

bool PageWait::next(SDL_Event& event, int timeoutMs) {
    const std::uint64_t deadline = timeoutMs >= 0 ? steadyMs() + std::uint64_t(timeoutMs) : 0;
    for (;;) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) return true;
        if (timeoutMs < 0) {
            sleepUntilWoken(-1);
            continue;
        }
        const std::uint64_t now = steadyMs();
        if (now >= deadline) return false;
        sleepUntilWoken(int(deadline - now));
    }
}

void PageWait::pump() {
    letBrowserRun();
    SDL_PumpEvents();
}

}  // namespace sdl
