#pragma once
// What a built-in picture's header tells before it is decoded.
#include <cstdint>
#include <optional>
#include <span>

namespace sdl {

// Whether the picture hides what lies under it, as its decoded surface will: a JPEG always does,
// a GIF unless it names a transparent colour. Empty when the header does not tell.
std::optional<bool> opaqueFromHeader(std::span<const std::uint8_t> bytes);

}  // namespace sdl
