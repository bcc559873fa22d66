#include <bit>
#include <vector>

#include "toolkit/sdl/x11/x11.h"

// clang-format off
#include "toolkit/sdl/x11/window.h"
#include <X11/Xlib-xcb.h>
// clang-format on

namespace sdl::x11 {

bool offerIconSizes(SDL_Window* window, std::span<const std::uint8_t> sizes) {
    const X11Window x11 = x11WindowOf(window);
    if (sizes.empty() || sizes.size() % 4 != 0 || !x11.display) return false;
    // _NET_WM_ICON holds exactly these words, the whole list set at once, so that the window manager
    // never reads part of it. XCB sends 32-bit words as they are, in the program's byte order; Xlib
    // would take each in a long, twice the memory where longs are 64-bit.
    xcb_connection_t* connection = XGetXCBConnection(x11.display);
    const xcb_atom_t property = XInternAtom(x11.display, "_NET_WM_ICON", False);
    const auto words = std::uint32_t(sizes.size() / 4);
    // The sizes are laid out as little-endian words: a machine of the other order swaps them.
    std::vector<std::uint32_t> swapped;
    if constexpr (std::endian::native != std::endian::little)
        for (std::size_t i = 0; i < words; ++i)
            swapped.push_back(std::uint32_t(sizes[4 * i]) | std::uint32_t(sizes[4 * i + 1]) << 8 |
                              std::uint32_t(sizes[4 * i + 2]) << 16 | std::uint32_t(sizes[4 * i + 3]) << 24);
    const void* data = swapped.empty() ? static_cast<const void*>(sizes.data()) : swapped.data();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(x11.window), property, XCB_ATOM_CARDINAL, 32,
                        words, data);
    xcb_flush(connection);
    return true;
}

}  // namespace sdl::x11
