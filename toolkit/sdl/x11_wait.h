#pragma once
// Waits for the X server or a deadline with one poll() of the display's connection. SDL's own wait
// pumps its queue before and after sleeping and asks the connection for events about ten times on
// each wake-up; when the wake-up is only a timer falling due, none of that is needed, and skipping
// it is most of what an idle tick costs. Only for waits that nothing but the display and signals
// can end: an SDL event pushed from another thread does not wake this wait.
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace sdl {

class X11Wait {
public:
    // Inert where the window is not on X11.
    explicit X11Wait(SDL_Window* window);
    ~X11Wait();
    X11Wait(const X11Wait&) = delete;
    X11Wait& operator=(const X11Wait&) = delete;

    bool works() const { return display_ != nullptr; }
    // Sends what the display's connection holds unsent and sleeps until the display has sent
    // something, a signal arrives or timeoutMs pass (-1: no limit). True when SDL should pump its
    // events: something arrived, a signal came (SDL turns SIGINT and SIGTERM into a quit event when
    // pumped), or SDL's own periodic work is due; false when the time ran out with nothing.
    bool sleep(int timeoutMs);

private:
    void* display_ = nullptr;  // the X11 Display SDL opened, or null
    std::uint64_t lastPumpMs_ = 0;
};

}  // namespace sdl
