#pragma once
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace sdl {

// A platform operation the game cannot go on without has failed: one clear line, status 1. A
// Windows player starts the game from a menu with no console to show stderr, so there the line
// also comes up in a message box.
[[noreturn]] inline void fatal(const char* what) {
    const std::string line = std::string("nebulark: ") + what + ": " + SDL_GetError();
    std::fprintf(stderr, "%s\n", line.c_str());
#ifdef _WIN32
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Nebulark", line.c_str(), nullptr);
#endif
    // The normal end: the only other threads then (those helping draw the first frame) hold what
    // they read, and exit() destroys nothing else they touch.
    std::exit(1);
}

}  // namespace sdl
