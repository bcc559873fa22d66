#include "toolkit/sdl/helpers.h"

#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "toolkit/sdl/monitor.h"

namespace sdl {
namespace {

struct Helper {
    std::function<void()> task;  // set until the helper takes it
    bool running = false;        // from start() until the task has returned
    bool claimed = false;        // from start() until finish()
};

struct Pool {
    Monitor monitor;
    std::deque<Helper> helpers;  // a deque, so that a helper's place stays put as others are added

    void serve(Helper& helper) {
        std::unique_lock lock(monitor);
        for (;;) {
            monitor.wait([&] { return bool(helper.task); });
            const std::function<void()> task = std::exchange(helper.task, nullptr);
            lock.unlock();
            task();
            lock.lock();
            helper.running = false;
            monitor.notifyAll();
        }
    }
};

// Never destroyed: the helpers wait on its condition until the program ends.
Pool& pool() {
    static Pool* const kept = new Pool;
    return *kept;
}

}  // namespace

std::size_t Helpers::start(std::function<void()> task) {
    Pool& p = pool();
    const std::lock_guard lock(p.monitor);
    std::size_t free = 0;
    while (free < p.helpers.size() && p.helpers[free].claimed) ++free;
    const bool added = free == p.helpers.size();
    if (added) p.helpers.emplace_back();
    Helper& helper = p.helpers[free];
    helper = {std::move(task), true, true};
    if (added)
        std::thread([&p, &helper] { p.serve(helper); }).detach();
    else
        p.monitor.notifyAll();
    return free;
}

void Helpers::finish(std::size_t started) {
    Pool& p = pool();
    const std::lock_guard lock(p.monitor);
    Helper& helper = p.helpers[started];
    p.monitor.wait([&] { return !helper.running; });
    helper.claimed = false;
}

}  // namespace sdl
