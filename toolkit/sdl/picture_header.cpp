#include "toolkit/sdl/picture_header.h"

#include <cstddef>

namespace sdl {

std::optional<bool> opaqueFromHeader(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return true;
    if (size < 13 || bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F') return std::nullopt;
    // After the screen descriptor and its colour table come extension blocks, then the image. The
    // last control extension before the image says whether it has a transparent colour.
    std::size_t at = 13;
    if (bytes[10] & 0x80) at += std::size_t(3) << ((bytes[10] & 7) + 1);
    bool transparent = false;
    while (at < size) {
        if (bytes[at] == 0x2C) return !transparent;
        if (bytes[at] != 0x21 || at + 1 == size) return std::nullopt;
        const std::uint8_t label = bytes[at + 1];
        at += 2;
        if (label == 0xF9 && at + 1 < size && bytes[at] >= 4) transparent = (bytes[at + 1] & 1) != 0;
        while (at < size && bytes[at] != 0) at += std::size_t(bytes[at]) + 1;  // its data sub-blocks
        ++at;
    }
    return std::nullopt;
}

}  // namespace sdl
