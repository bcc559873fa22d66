#include "toolkit/sdl/x11_wait.h"

#include "toolkit/sdl/clock.h"

#ifdef NEBULARK_HAVE_X11
#include <poll.h>

#include <algorithm>

#include "toolkit/sdl/x11_window.h"
#endif

namespace sdl {

#ifdef NEBULARK_HAVE_X11

namespace {

// SDL does work of its own when its events are pumped, whether or not any came: every 30 s it tells
// the screensaver that the game is still in use. A wait that has left SDL alone this long lets it,
// at the wait's own end if that comes soon enough, so that SDL's turn costs no wake-up of its own.
constexpr std::uint64_t kPumpAtLeastEveryMs = 10'000;
constexpr std::uint64_t kPumpMayWaitMs = 2'000;

}  // namespace

X11Wait::X11Wait(SDL_Window* window) : display_(x11WindowOf(window).display), lastPumpMs_(steadyMs()) {}

X11Wait::~X11Wait() = default;

bool X11Wait::sleep(int timeoutMs) {
    Display* display = static_cast<Display*>(display_);
    const std::uint64_t now = steadyMs();
    const std::uint64_t pumpDue = lastPumpMs_ + kPumpAtLeastEveryMs;
    const auto pump = [&] {
        lastPumpMs_ = steadyMs();
        return true;
    };
    // Events may already be read and queued in Xlib (a request's reply brings them along), and
    // requests may wait unsent: this flushes and reads once, without blocking.
    if (now >= pumpDue || XEventsQueued(display, QueuedAfterFlush) > 0) return pump();
    const int untilPumpAtLatest = int(pumpDue + kPumpMayWaitMs - now);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    const int ready =
        poll(&connection, 1, timeoutMs < 0 ? untilPumpAtLatest : std::min(timeoutMs, untilPumpAtLatest));
    // Also on an error: a signal (EINTR) is SDL's to turn into an event, and anything else is
    // SDL's to find out about.
    if (ready != 0) return pump();
    return steadyMs() >= pumpDue && pump();
}

#else

X11Wait::X11Wait(SDL_Window*) {}
X11Wait::~X11Wait() = default;
bool X11Wait::sleep(int) { return true; }

#endif

}  // namespace sdl
