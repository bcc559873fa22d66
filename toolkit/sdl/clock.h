#pragma once
// The clocks the back end reads: the one timers and waits are measured on, and the wall clock.
#include <cstdint>

namespace sdl {

// Milliseconds on the steady clock since the program first asked, rounded down, so that a wait of
// (deadline - now) milliseconds, begun at any moment, ends with the clock at the deadline or past
// it. SDL_GetTicks64 is not such a clock: in part of every second it rounds up (it divides a
// negative difference of nanoseconds towards zero), and a read-out's tick waited for with it woke
// the program about one time in eight a millisecond early, and then again.
std::uint64_t steadyMs();

// Nanoseconds since 1970 on the system's wall clock.
std::uint64_t timeOfDayNs();

}  // namespace sdl
