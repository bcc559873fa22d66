#pragma once
// How the program stops on a fault of its own, such as asking for a resource it does not carry or
// an index outside a control array: one line on stderr, then an abort, so a debugger or a core
// file shows where it was asked.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ui {

[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "nebulark: %.*s\n", int(what.size()), what.data());
    std::abort();
}

}  // namespace ui
