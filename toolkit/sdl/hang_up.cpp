/*
 * Records SIGHUP in a flag that hangUpArrived() reads and clears, so several signals between two
 * calls count as one.
 */
#include "toolkit/sdl/hang_up.h"

#include <csignal>

namespace sdl {
namespace {

volatile std::sig_atomic_t hungUp = 0;

}  // namespace

#ifdef SIGHUP

void catchHangUps() {
    struct sigaction wanted = {}, before = {};
    wanted.sa_handler = [](int) { hungUp = 1; };
    sigemptyset(&wanted.sa_mask);
    // Restartable system calls resume after the handler instead of failing with EINTR.
    wanted.sa_flags = SA_RESTART;
    if (sigaction(SIGHUP, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
    sigaction(SIGHUP, &wanted, nullptr);
}

#else

void catchHangUps() {}  // no such signal here

#endif

bool hangUpArrived() {
    if (!hungUp) return false;
    hungUp = 0;
    return true;
}

}  // namespace sdl
