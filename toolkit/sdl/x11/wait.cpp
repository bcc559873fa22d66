#include <poll.h>

#include <algorithm>

#include "toolkit/sdl/x11/x11.h"

// clang-format off
#include "toolkit/sdl/x11/window.h"
// clang-format on

namespace sdl::x11 {
namespace {

// SDL does work of its own when its events are pumped, whether or not any came: every 30 s it tells
// the screensaver that the game is still in use. A wait that has left SDL alone this long lets it,
// at the wait's own end if that comes soon enough, so that SDL's turn costs no wake-up of its own.
constexpr Uint64 kPumpAtLeastEveryMs = 10'000;
constexpr Uint64 kPumpMayWaitMs = 2'000;

class X11Wait final : public EventWait {
public:
    explicit X11Wait(Display* display) : display_(display), lastPumpMs_(SDL_GetTicks64()) {}
    const char* name() const override { return "x11"; }
    bool seesPushedEvents() const override { return false; }
    bool next(SDL_Event& event, int timeoutMs) override {
        // An event queued meanwhile (by a handler, say) is handed out before anything sleeps.
        if (taken(event)) return true;
        if (!sleep(timeoutMs)) return false;
        pump();
        return taken(event);
    }
    void pump() override {
        lastPumpMs_ = SDL_GetTicks64();
        SDL_PumpEvents();
    }

private:
    static bool taken(SDL_Event& event) {
        return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    }
    // Sends what the connection holds unsent and sleeps until the display has sent something, a
    // signal arrives or timeoutMs pass (-1: no limit). True when SDL should pump its events:
    // something arrived, a signal came (a request to end, which the loop reads once the wait is
    // over), or SDL's own periodic work is due; false when the time ran out with nothing.
    bool sleep(int timeoutMs) {
        const Uint64 now = SDL_GetTicks64(), pumpDue = lastPumpMs_ + kPumpAtLeastEveryMs;
        // Events may already be read and queued in Xlib (a request's reply brings them along), and
        // requests may wait unsent: this flushes and reads once, without blocking.
        if (now >= pumpDue || XEventsQueued(display_, QueuedAfterFlush) > 0) return true;
        const int untilPumpAtLatest = int(pumpDue + kPumpMayWaitMs - now);
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        const int ready =
            poll(&connection, 1, timeoutMs < 0 ? untilPumpAtLatest : std::min(timeoutMs, untilPumpAtLatest));
        // Also on an error: a signal (EINTR) ends the wait, and anything else is SDL's to find out
        // about.
        return ready != 0 || SDL_GetTicks64() >= pumpDue;
    }

    Display* display_;
    Uint64 lastPumpMs_;
};

}  // namespace

std::unique_ptr<EventWait> eventWait(SDL_Window* window) {
    Display* display = x11WindowOf(window).display;
    return display ? std::make_unique<X11Wait>(display) : nullptr;
}

}  // namespace sdl::x11
