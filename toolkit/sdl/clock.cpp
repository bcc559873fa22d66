#include "toolkit/sdl/clock.h"

#ifdef _WIN32
#include <chrono>
#else
#include <time.h>
#endif

namespace sdl {

namespace {

#ifdef _WIN32
template <class Clock>
std::uint64_t nanoseconds() {
    return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}
std::uint64_t monotonicNs() { return nanoseconds<std::chrono::steady_clock>(); }
std::uint64_t wallNs() { return nanoseconds<std::chrono::system_clock>(); }
#else
// The C library's clocks, which libstdc++'s steady and system clocks read too: called straight,
// they spare the start-up the part of libstdc++ that holds those clocks, which it reads nothing
// else from. CLOCK_MONOTONIC is also the clock poll() measures its timeouts on.
std::uint64_t nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::uint64_t(now.tv_sec) * 1'000'000'000u + std::uint64_t(now.tv_nsec);
}
std::uint64_t monotonicNs() { return nanoseconds(CLOCK_MONOTONIC); }
std::uint64_t wallNs() { return nanoseconds(CLOCK_REALTIME); }
#endif

}  // namespace

std::uint64_t steadyMs() {
    static const std::uint64_t start = monotonicNs();
    return (monotonicNs() - start) / 1'000'000u;
}

std::uint64_t timeOfDayNs() { return wallNs(); }

}  // namespace sdl
