#include "toolkit/sdl/clock.h"

#include <chrono>

namespace sdl {

std::uint64_t steadyMs() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return std::uint64_t(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace sdl
