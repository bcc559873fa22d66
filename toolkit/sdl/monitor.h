#pragma once
// A lock with one condition to wait on, for the threads that help the first frame. On SDL's own
// primitives, whose code the start-up reads anyway for SDL's audio thread: std::condition_variable
// lives in a part of libstdc++ that it reads nothing else from. BasicLockable, so std::unique_lock
// and std::lock_guard take it.
#include <SDL.h>

#include "toolkit/sdl/fatal.h"

namespace sdl {

class Monitor {
public:
    Monitor() : mutex_(SDL_CreateMutex()), condition_(SDL_CreateCond()) {
        if (!mutex_ || !condition_) fatal("cannot start a thread's lock");
    }
    ~Monitor() {
        SDL_DestroyCond(condition_);
        SDL_DestroyMutex(mutex_);
    }
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    void lock() { SDL_LockMutex(mutex_); }
    void unlock() { SDL_UnlockMutex(mutex_); }
    // With the lock held: until `ready` holds, lets the lock go while another thread changes
    // what it reads.
    template <class Ready>
    void wait(Ready ready) {
        while (!ready()) SDL_CondWait(condition_, mutex_);
    }
    // With the lock held, after a change any waiting thread may be waiting for.
    void notifyAll() { SDL_CondBroadcast(condition_); }

private:
    SDL_mutex* mutex_;
    SDL_cond* condition_;
};

}  // namespace sdl
