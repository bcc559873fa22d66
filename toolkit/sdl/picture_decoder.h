#pragma once
// The built-in pictures as SDL surfaces: a GIF as 8-bit indexed pixels with its palette, its
// transparent colour as the colour key; a JPEG as 24-bit RGB. On Linux and in the browser the back
// end reads GIFs itself (giflib took 4 ms for a board's grid at 2x, this reader 1 ms) and libjpeg
// the JPEGs, so that the program links no image library beside; elsewhere (the Windows build)
// SDL_image does, which gives the same surfaces.
#include <SDL.h>

#include <cstdint>
#include <span>

namespace sdl {

// A new surface, or null where the bytes are not a picture this reads whole (SDL_GetError says
// why). Needs nothing of SDL's video: any thread may decode.
SDL_Surface* decodeBuiltIn(std::span<const std::uint8_t> bytes);

}  // namespace sdl
