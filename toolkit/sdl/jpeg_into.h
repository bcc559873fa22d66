#pragma once
// A built-in JPEG decoded straight into the place it is drawn, row by row in the target's own pixel
// format: no picture-sized copy is made, held or blitted. That is what the large opaque pictures of
// a whole frame need (the banner and the backdrops), which are drawn once and let go. Where libjpeg
// is not linked (the Windows build decodes with SDL_image alone), nothing is drawn this way.
#include <SDL.h>

#include <cstdint>
#include <span>

namespace sdl {

// Whether a JPEG is drawn this way where the target's format allows it: a picture that is, need
// not be decoded ahead.
bool jpegDrawnInPlace(std::span<const std::uint8_t> bytes);

// Whether JPEGs can be drawn this way on a surface: one whose pixels need no lock, in a format
// libjpeg writes.
bool canDrawJpegsInPlace(const SDL_Surface* target);

// Decodes the JPEG into `target` with its top-left corner at (x, y), only inside `clip`. It reads
// nothing of the surface but its pixels, pitch and format, so another thread may draw elsewhere
// on it meanwhile. Returns false when the target cannot take it or the bytes are not a JPEG that
// libjpeg reads whole: then it may have drawn a part.
bool drawJpegInPlace(std::span<const std::uint8_t> bytes, SDL_Surface* target, int x, int y, const SDL_Rect& clip);

// The JPEG whole in a new surface of that pixel format, or null where libjpeg does not read it
// whole, does not write that format, or is not linked.
SDL_Surface* decodeJpeg(std::span<const std::uint8_t> bytes, Uint32 format = SDL_PIXELFORMAT_RGB24);

}  // namespace sdl
