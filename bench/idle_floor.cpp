// The floor under the game's idle cost: a program that only sleeps on the read-outs' three timers
// (950, 550 and 1050 ms), and, with the argument "copies", also shows each tick on the X server
// as the game does, with one copy request from a pixmap, a flush and a look for events. Whatever
// the game costs beyond the second is its own work.
// Usage: idle_floor [copies]   (under bench/idle.sh, beside the game)
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    const bool copies = argc > 1 && std::strcmp(argv[1], "copies") == 0;
    Display* display = copies ? XOpenDisplay(nullptr) : nullptr;
    if (copies && !display) return 1;
    Window window = 0;
    Pixmap picture = 0;
    GC gc = nullptr;
    if (copies) {
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 200, 0, 0, 0);
        XMapWindow(display, window);
        picture = XCreatePixmap(display, window, 55, 84, unsigned(DefaultDepth(display, DefaultScreen(display))));
        XGCValues values;
        values.graphics_exposures = False;
        gc = XCreateGC(display, window, GCGraphicsExposures, &values);
        XSync(display, False);
    }
    const std::array<std::int64_t, 3> periods{950, 550, 1050};
    std::array<std::int64_t, 3> due{};
    const std::int64_t start = nowMs();
    for (std::size_t i = 0; i < due.size(); ++i) due[i] = start + periods[i];
    for (;;) {
        const std::int64_t next = *std::min_element(due.begin(), due.end());
        pollfd connection{copies ? ConnectionNumber(display) : -1, POLLIN, 0};
        poll(&connection, 1, int(std::max<std::int64_t>(next - nowMs(), 0)));
        const std::int64_t now = nowMs();
        for (std::size_t i = 0; i < due.size(); ++i) {
            if (now < due[i]) continue;
            due[i] += periods[i];
            if (!copies) continue;
            XCopyArea(display, picture, window, gc, 0, 0, 55, 84, 10, 10);
            XFlush(display);
            XEventsQueued(display, QueuedAfterFlush);
        }
    }
}
