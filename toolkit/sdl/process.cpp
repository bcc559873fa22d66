#include "toolkit/sdl/process.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef NEBULARK_HAVE_X11
#include "toolkit/sdl/x11/x11.h"
#endif

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sdl {

void endNow(const char* line, int status) {
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
#ifndef _WIN32
    if (ending.test_and_set()) {
        for (;;) pause();
    }
    if (line) {
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
    }
    _exit(status);
#else
    if (ending.test_and_set()) {
        for (;;) SDL_Delay(1000);
    }
    if (line) std::fputs(line, stderr);
    std::_Exit(status);
#endif
}

// A page has no signals and no terminal, and emscripten's alarm() raises SIGALRM at every call,
// alarm(0) too: the start-up limit would try to end the game as soon as its window is up.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)

namespace {

constexpr unsigned kStartLimitSeconds = 10;
constexpr const char* kNotShown = "nebulark: the window was not shown within 10 s\n";
// How long the window has to close after a request before the program ends anyway.
constexpr unsigned kCloseLimitSeconds = 1;

volatile std::sig_atomic_t windowUp = 0;
volatile std::sig_atomic_t endAsked = 0;

void onRequest(int) {
    // Before the window is up there is nothing to close, and the start may be waiting for the
    // display or the window manager where nothing reads a flag.
    if (!windowUp) endNow(nullptr, 0);
    if (endAsked) return;
    endAsked = 1;
    alarm(kCloseLimitSeconds);
}

void onAlarm(int) {
    // Either the start took too long, or the window did not close in time after a request.
    if (windowUp) endNow(nullptr, 0);
    endNow(kNotShown, 1);
}

void catchSignal(int signal, void (*handler)(int)) {
    struct sigaction wanted = {};
    wanted.sa_handler = handler;
    sigemptyset(&wanted.sa_mask);
    wanted.sa_flags = SA_RESTART;
    sigaction(signal, &wanted, nullptr);
}

bool ignored(int signal) {
    struct sigaction now = {};
    return sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

}  // namespace

void beginProcess() {
    for (const int request : {SIGINT, SIGTERM, SIGHUP})
        if (!ignored(request)) catchSignal(request, onRequest);
    catchSignal(SIGALRM, onAlarm);
    alarm(kStartLimitSeconds);
    // SDL would turn an interrupt or a termination request into a quit event, which nothing reads
    // until the window is up; it leaves them alone once they are handled, but it is told as well.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    // With the ones below it open, the lowest free descriptor, which open() takes, is this one.
    for (int standard = 0; standard <= 2; ++standard)
        if (fcntl(standard, F_GETFD) == -1 && errno == EBADF) open("/dev/null", standard == 0 ? O_RDONLY : O_WRONLY);

#ifdef NEBULARK_HAVE_X11
    x11::endOnLostDisplay([] { endNow("nebulark: lost the connection to the display\n", 1); });
#endif
}

void windowIsUp() {
    alarm(0);
    windowUp = 1;
}

bool endRequested() { return endAsked != 0; }

#else

void beginProcess() {}
void windowIsUp() {}
bool endRequested() { return false; }

#endif

}  // namespace sdl
