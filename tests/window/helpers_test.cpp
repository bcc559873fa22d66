// The helper threads: a task never waits for another task to end (the decoding at start-up and
// the drawing beside the painter run at the same time), and a helper is kept for the next task.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "toolkit/sdl/helpers.h"

namespace {

TEST(Helpers, RunTasksSideBySideAndKeepTheirThreadsForTheNext) {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false, secondRan = false;
    std::set<std::thread::id> threads;
    const auto note = [&] {
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    };

    const std::size_t first = sdl::Helpers::start([&] {
        note();
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return released; });
    });
    const std::size_t second = sdl::Helpers::start([&] {
        note();
        const std::lock_guard lock(mutex);
        secondRan = true;
        changed.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return secondRan; }))
            << "the second task waited for the first to end";
        released = true;
        changed.notify_all();
    }
    sdl::Helpers::finish(first);
    sdl::Helpers::finish(second);
    EXPECT_EQ(threads.size(), 2u);

    // Again two at once, after both were finished: on the same two threads.
    const std::set<std::thread::id> before = threads;
    const std::size_t third = sdl::Helpers::start(note);
    const std::size_t fourth = sdl::Helpers::start(note);
    sdl::Helpers::finish(third);
    sdl::Helpers::finish(fourth);
    EXPECT_EQ(threads, before) << "a new thread was started while kept ones were free";
}

}  // namespace
