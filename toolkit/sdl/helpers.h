#pragma once
// Threads kept for the work that helps the main thread: decoding pictures while SDL starts, and
// drawing beside the painter. A helper is started the first time no kept one is free, and then
// waits for its next task for the rest of the program, so that a whole frame starts no thread and
// no thread ever ends: a thread's end runs the C library's clean-up of its own state, in pages that
// nothing else at start-up reads.
#include <cstddef>
#include <functional>

namespace sdl {

class Helpers {
public:
    // Starts `task` on a free helper and returns at once; the caller must finish() what it started.
    static std::size_t start(std::function<void()> task);
    // Waits until the task started with this number has returned; the helper is then free again.
    static void finish(std::size_t started);
};

}  // namespace sdl
