#pragma once
// What the back end does differently in a browser page, where the program has the page's one
// thread and runs only while the browser is not: the page's pixel ratio, the presenter that copies
// changed places to the canvas, the wait for the next event or deadline, which lets the browser run
// until one comes, the turns the browser is given inside a handler, and the sound's pause.
#include <SDL.h>

#include <optional>
#include <span>

#include "toolkit/sdl/seams.h"
#include "toolkit/sdl/web/patches.h"

namespace sdl {

// The page's device pixel ratio, as the browser reports it.
std::optional<double> pagePixelRatio();

// Lets the browser run its waiting tasks (the input it has to queue, the sound's next buffer) and
// comes back as soon as it has, handling no event itself.
void letBrowserRun();

// The window's surface, whose changed places go to the page's canvas each copied alone: SDL's own
// copies the whole surface for every frame, however little changed. A place changed again and
// again goes to a patch of its own over the canvas (patches.h). Through SDL when the surface's
// pixels are not in the canvas's byte order (R, G, B, then a byte for alpha), which SDL gives.
class CanvasPresenter final : public Presenter {
public:
    explicit CanvasPresenter(SDL_Window* window);
    const char* name() const override { return "canvas"; }
    SDL_Surface* surface() override { return sdl_.surface(); }
    bool present(std::span<const SDL_Rect> places) override;

private:
    WindowSurfacePresenter sdl_;
    Patches patches_;
    int patchedWidth_ = 0, patchedHeight_ = 0;  // the surface's size the patches were made for
    bool patchesRefused_ = false;              // the page did not show the canvas pixel for pixel
};

// The sound's output stops while the sound device sleeps: the browser otherwise asks the program
// for a buffer of silence 40 times a second.
void pausePageSound(bool paused);

// The wait for the next event or deadline: the program sleeps, and the browser runs, until an event
// reaches SDL's queue (input, or the sound device's) or the time is up. SDL's own wait would look
// at the queue every millisecond.
class PageWait final : public EventWait {
public:
    PageWait();
    ~PageWait() override;
    PageWait(const PageWait&) = delete;
    PageWait& operator=(const PageWait&) = delete;

    const char* name() const override { return "page"; }
    bool next(SDL_Event& event, int timeoutMs) override;
    // The browser queues the input that came while the handler ran, then SDL takes it.
    void pump() override;
    void letPlatformRun() override { letBrowserRun(); }

private:
    static int SDLCALL wake(void*, SDL_Event*);
};

}  // namespace sdl
