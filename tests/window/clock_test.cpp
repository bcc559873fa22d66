// The clock that timers and waits are measured on reads the time passed rounded down, in every
// part of every second: a wait of (deadline - now) milliseconds then never ends before the
// deadline. (SDL_GetTicks64 fails this: in part of each second it rounds up.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "toolkit/sdl/clock.h"

namespace {

TEST(SteadyClock, ReadsTheTimePassedRoundedDownThroughAWholeSecond) {
    using namespace std::chrono;
    // Each reading's lag behind the time passed, against the first reading's: a clock that rounds
    // down lags by 0 to 1 ms, so the lags all lie within 1 ms of each other (and of the few
    // microseconds a reading takes); one that rounds up in part of the second spreads over 2 ms.
    const auto start = steady_clock::now();
    const std::uint64_t first = sdl::steadyMs();
    double least = 1e9, most = -1e9;
    int kept = 0;
    while (steady_clock::now() - start < milliseconds(1100)) {
        std::this_thread::sleep_for(microseconds(200));
        const auto before = steady_clock::now();
        const double read = double(sdl::steadyMs() - first);
        const auto after = steady_clock::now();
        if (after - before > microseconds(20)) continue;  // the thread was interrupted between
        const double passed = duration<double, std::milli>(before - start).count();
        least = std::min(least, passed - read);
        most = std::max(most, passed - read);
        ++kept;
    }
    ASSERT_GT(kept, 100) << "too few readings came uninterrupted to tell";
    EXPECT_LT(most - least, 1.25) << "the clock reads ahead of the time passed in part of the second";
}

}  // namespace
