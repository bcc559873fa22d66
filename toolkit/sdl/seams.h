#pragma once
// The two seams between the SDL back end and a platform's own code, each with SDL's own version as
// the default: where a frame is drawn and how its changed places reach the screen (Presenter), and
// how the program waits for its next event or deadline (EventWait). A platform folder beside this
// one may offer faster versions (x11/; without it the program looks, sounds and plays the same),
// sharper ones (wayland/: the frame at the output's own scale), or the ones its platform cannot do
// without (web/: a page's program must let the browser run). The window is opened here, with the
// seams chosen for it; the App owns both, and nothing else knows which ones run.
#include <SDL.h>

#include <memory>
#include <span>

#include "toolkit/scale_choice.h"

namespace sdl {

class Presenter {
public:
    virtual ~Presenter() = default;
    // A short name, for the benchmarks and tests that check which presenter runs ("sdl", "x11",
    // "canvas").
    virtual const char* name() const = 0;
    // The surface every frame is drawn into, and which always holds the whole frame: the window's
    // own surface, or one the presenter owns. Its size is the window's in pixels (the form's size
    // times the scale the App paints at, which it reads from this size). The same surface from
    // frame to frame, unless the window's size changed or the last present failed; null when there
    // is none to be had.
    virtual SDL_Surface* surface() = 0;
    // Shows these places of surface() (each inside it) on the screen; all of it when one place
    // covers it whole. False when the frame did not reach the screen: the next one is then drawn
    // whole, into surface() as it is then.
    virtual bool present(std::span<const SDL_Rect> places) = 0;
    // Told of each window event, with the scale the App paints at. Returns the scale the next
    // frame is drawn whole at, when it must be; 0 when the last frame stands. SDL's window gets a
    // new surface after a resize (a window manager may impose one).
    virtual int windowChanged(const SDL_WindowEvent& event, int scale) {
        return event.event == SDL_WINDOWEVENT_SIZE_CHANGED ? scale : 0;
    }
    // Whether the screen keeps the frames it was sent while the window is covered (a compositor
    // does); else an uncovered window is sent its last frame again, whole.
    virtual bool keepsFrames() const { return false; }
    // After each round of events, before its frame is drawn.
    virtual void eventsHandled() {}
};

class EventWait {
public:
    virtual ~EventWait() = default;
    // A short name, for the benchmarks and tests that check which wait runs ("sdl", "x11", "page").
    virtual const char* name() const = 0;
    // Sleeps until SDL has an event or timeoutMs pass (-1: no limit), and takes the first event off
    // SDL's queue into `event`; false when the time ran out with none. The rest stay queued.
    virtual bool next(SDL_Event& event, int timeoutMs) = 0;
    // Brings what the platform has sent into SDL's queue, without sleeping: for the yield inside a
    // handler, and for the rounds of the tests that drive the window step by step.
    virtual void pump() { SDL_PumpEvents(); }
    // Lets the platform do its own waiting work, and takes no event: between the slices of a pause
    // that holds the program still, for a sound that is mixed only while the program lets the
    // platform run (a page's). Elsewhere the sound has a thread of its own, and this does nothing.
    virtual void letPlatformRun() {}
    // Whether an event that another thread pushes into SDL's queue (the sound device's, when a sound
    // ends) ends the wait. A wait on the display's connection alone does not: the App then waits
    // with SDL's own while such a thread is awake.
    virtual bool seesPushedEvents() const { return true; }
};

// SDL's own: the window's surface, shown with SDL_UpdateWindowSurfaceRects.
class WindowSurfacePresenter final : public Presenter {
public:
    explicit WindowSurfacePresenter(SDL_Window* window) : window_(window) {}
    const char* name() const override { return "sdl"; }
    SDL_Surface* surface() override { return SDL_GetWindowSurface(window_); }
    bool present(std::span<const SDL_Rect> places) override;

private:
    SDL_Window* window_;
};

// SDL's own: SDL_WaitEventTimeout.
class SdlEventWait final : public EventWait {
public:
    const char* name() const override { return "sdl"; }
    bool next(SDL_Event& event, int timeoutMs) override { return SDL_WaitEventTimeout(&event, timeoutMs) == 1; }
};

// The window for a form of that size, hidden, at the scale chosen from the request and the
// desktop, with the fastest of each seam that works for it: a platform's own where its folder is
// built and the window is on that platform, else SDL's. A failure ends the program with one line
// on stderr and status 1.
struct Seams {
    SDL_Window* window = nullptr;
    int scale = 1;
    std::unique_ptr<Presenter> presenter;
    std::unique_ptr<EventWait> wait;
};
Seams openWindowWithSeams(int clientWidth, int clientHeight, const ui::ScaleRequest& scale);

}  // namespace sdl
