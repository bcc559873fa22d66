#pragma once
#include <cstdio>
#include <cstdlib>

namespace ui {

// A broken promise inside the program itself (a name that is not built in, an index out of range):
// one line on stderr, then abort, so that a debugger or a core file shows where it happened.
template <typename... Args>
[[noreturn]] void fail(const char* format, Args... args) {
    std::fputs("nebulark: ", stderr);
    if constexpr (sizeof...(Args) == 0)
        std::fputs(format, stderr);
    else
        std::fprintf(stderr, format, args...);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace ui
