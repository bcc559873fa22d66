#pragma once
// Just enough of a GIF decoder for the built-in pictures: one full frame, its size, and which of
// its pixels are opaque. Tests use it to read the bytes the program carries.
#include <cstdint>
#include <span>
#include <vector>

struct Mask {
    bool transparent = false;  // a graphics control block marks a transparent colour
    int width = 0, height = 0;
    std::vector<bool> opaque;
    bool at(int x, int y) const { return opaque[std::size_t(y) * width + x]; }
};

// Throws std::runtime_error on anything that is not one plain full-frame GIF89a.
Mask decodeMask(std::span<const std::uint8_t> gif);
