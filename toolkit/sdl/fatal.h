#pragma once
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace sdl {

// A platform operation the game cannot go on without has failed: one clear line, status 1.
[[noreturn]] inline void fatal(const char* what) {
    std::fprintf(stderr, "nebulark: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

}  // namespace sdl
