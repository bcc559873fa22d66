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

// The canvas's one 2D context, made before anything else asks for one (getContext then returns
// it): desynchronized, so that the browser shows each update of the canvas on its own, without a
// frame of the whole page (its layout, paint and composition). That halves what a read-out's tick
// costs the browser; the canvas shows the same pixels. The window's canvas is the first of the
// canvases the places are put on, the patches (patches.h) the others.
EM_JS(void, makeCanvasContext, (), {
    Module.nebularkCanvases = [{ context: Module.canvas.getContext("2d", { desynchronized: true }), x: 0, y: 0 }];
});

// A patch over the window's canvas, showing the place of it at (x, y), width by height pixels: a
// canvas laid below the page's covers, which lets clicks through to the window's. Only where the
// window's canvas is shown pixel for pixel (not at a zoom of 110 %, say): elsewhere the browser
// would scale the patch and the canvas apart, and their edges could show. False when not made.
EM_JS(bool, makePatch, (int x, int y, int width, int height), {
    const canvas = Module.canvas, shown = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    if (Math.abs(shown.width * ratio - canvas.width) > 0.01 || Math.abs(shown.height * ratio - canvas.height) > 0.01)
        return false;
    const patch = document.createElement("canvas");
    patch.className = "patch";
    patch.width = width;
    patch.height = height;
    patch.style.cssText = "position: absolute; pointer-events: none; left: " + (canvas.offsetLeft + x / ratio) +
        "px; top: " + (canvas.offsetTop + y / ratio) + "px; width: " + width / ratio + "px; height: " +
        height / ratio + "px";
    canvas.after(patch);
    Module.nebularkCanvases.push({ context: patch.getContext("2d", { alpha: false, desynchronized: true }), x: x, y: y });
    return true;
});

EM_JS(void, dropPatches, (), {
    Module.nebularkCanvases.splice(1).forEach(patch => patch.context.canvas.remove());
});

// Puts a place of the window's pixels on a canvas (0 the window's, else patch number canvas - 1),
// the rows as they lie in the program's memory, opaque already, with no copy made here: through
// one ImageData over the window's pixels, made again only when they move or the memory grows
// (which gives it a new buffer).
EM_JS(void, putOnCanvas, (int canvas, const void* pixels, int pitch, int height, int x, int y, int width, int rows), {
    let view = Module.nebularkPixels;
    if (!view || view.data.buffer !== HEAPU8.buffer || view.data.byteOffset !== pixels || view.width * 4 !== pitch ||
        view.height !== height)
        view = Module.nebularkPixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, pitch * height), pitch / 4, height);
    const target = Module.nebularkCanvases[canvas];
    target.context.putImageData(view, -target.x, -target.y, x, y, width, rows);
});

// The canvas takes each pixel's fourth byte for its opacity, where the window's pixels hold
// whatever SDL left (nothing drawn reads it): it is set in the pixels themselves.
void makeOpaque(SDL_Surface* surface, const SDL_Rect& place) {
    for (int row = place.y; row < place.y + place.h; ++row) {
        auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch) + place.x;
        for (int i = 0; i < place.w; ++i) pixel[i] |= 0xFF000000u;
    }
}

// SDL's sound output is a Web Audio context of its own, which it keeps in Module.SDL2.
EM_JS(void, suspendAudioContext, (int suspend), {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (suspend)
        context.suspend();
    else
        context.resume();
});

}  // namespace

CanvasPresenter::CanvasPresenter(SDL_Window* window) : sdl_(window) { makeCanvasContext(); }

bool CanvasPresenter::present(std::span<const SDL_Rect> places) {
    SDL_Surface* shown = sdl_.surface();
    if (!shown) return false;
    const Uint32 format = shown->format->format;
    if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_XBGR8888) return sdl_.present(places);
    if (shown->w != patchedWidth_ || shown->h != patchedHeight_) {
        dropPatches();
        patches_.clear();
        patchedWidth_ = shown->w;
        patchedHeight_ = shown->h;
        patchesRefused_ = false;
    }
    const auto put = [&](int patch, const SDL_Rect& place) {
        putOnCanvas(patch + 1, shown->pixels, shown->pitch, shown->h, place.x, place.y, place.w, place.h);
    };
    for (const SDL_Rect& place : places) {
        makeOpaque(shown, place);
        int patch = patches_.showing(place);
        if (patch < 0 && !patchesRefused_ && patches_.counts(place, shown->w, shown->h)) {
            if (makePatch(place.x, place.y, place.w, place.h))
                patch = patches_.add(place);
            else
                patchesRefused_ = true;
        }
        put(patch, place);
        for (const int other : patches_.overlapping(place)) {
            SDL_Rect part;
            if (other != patch && SDL_IntersectRect(&place, &patches_.place(other), &part)) put(other, part);
        }
    }
    return true;
}

void pausePageSound(bool paused) { suspendAudioContext(paused); }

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
