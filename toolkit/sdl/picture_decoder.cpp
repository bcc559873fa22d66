/*
 * Turns the bytes of a picture into a new SDL surface, by one of two routes fixed at build time.
 * With giflib, the first bytes choose between the GIF reader and the JPEG decoder; otherwise
 * SDL_image does it all. The GIF reader pulls its input through a callback over the byte span,
 * then copies palette, colour key and pixels, so the surface outlives the giflib handle.
 */
#include "toolkit/sdl/picture_decoder.h"

#ifdef NEBULARK_HAVE_GIFLIB
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "toolkit/sdl/jpeg_into.h"
#else
#include <SDL_image.h>
#endif

namespace sdl {

#ifdef NEBULARK_HAVE_GIFLIB

namespace {

struct Reading {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Hands giflib the next bytes and moves the position on. Near the end it returns fewer than
// wanted, which tells giflib that the input has run out.
int readMore(GifFileType* gif, GifByteType* to, int wanted) {
    auto& reading = *static_cast<Reading*>(gif->UserData);
    const std::size_t count = std::min(std::size_t(std::max(wanted, 0)), reading.bytes.size() - reading.at);
    std::memcpy(to, reading.bytes.data() + reading.at, count);
    reading.at += count;
    return int(count);
}

// The first image of a GIF on its logical screen, whose other pixels take the transparent colour
// (or the background's where there is none).
SDL_Surface* decodeGif(std::span<const std::uint8_t> bytes) {
    Reading reading{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reading, readMore, &error);
    if (!gif) {
        SDL_SetError("%s", GifErrorString(error));
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        SDL_SetError("%s", GifErrorString(gif->Error));
    } else {
        const SavedImage& image = gif->SavedImages[0];
        const GifImageDesc& desc = image.ImageDesc;
        const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        // Set beforehand because the call below leaves the block untouched when the image has no
        // control extension.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, 0, &control);
        if (!colours || colours->ColorCount > 256) {
            SDL_SetError("a GIF without its colours");
        } else if ((surface =
                        SDL_CreateRGBSurfaceWithFormat(0, gif->SWidth, gif->SHeight, 8, SDL_PIXELFORMAT_INDEX8))) {
            SDL_Color palette[256];
            for (int i = 0; i < colours->ColorCount; ++i)
                palette[i] = {colours->Colors[i].Red, colours->Colors[i].Green, colours->Colors[i].Blue, 255};
            SDL_SetPaletteColors(surface->format->palette, palette, 0, colours->ColorCount);
            const bool keyed = control.TransparentColor != NO_TRANSPARENT_COLOR;
            if (keyed) SDL_SetColorKey(surface, SDL_TRUE, Uint32(control.TransparentColor));
            auto* pixels = static_cast<Uint8*>(surface->pixels);
            const int outside = keyed ? control.TransparentColor : gif->SBackGroundColor;
            std::memset(pixels, outside, std::size_t(surface->pitch) * std::size_t(surface->h));
            // The part of the image inside the screen, row by row.
            const int left = std::max(desc.Left, 0), top = std::max(desc.Top, 0);
            const int right = std::min(desc.Left + desc.Width, surface->w);
            // Clipping keeps the copy inside both buffers. With Left -2, Width 10 and a screen 6
            // wide, left is 0 and right is 6, so each row copies 6 bytes from the image's column
            // 2.
            const int bottom = std::min(desc.Top + desc.Height, surface->h);
            for (int y = top; y < bottom; ++y)
                if (right > left)
                    std::memcpy(
                        pixels + std::size_t(y) * std::size_t(surface->pitch) + left,
                        image.RasterBits + std::size_t(y - desc.Top) * std::size_t(desc.Width) + (left - desc.Left),
                        std::size_t(right - left));
        }
    }
    // Every path after a successful open ends here, since this frees the colour tables and raster
    // read above.
    DGifCloseFile(gif, &error);
    return surface;
}

}  // namespace

SDL_Surface* decodeBuiltIn(std::span<const std::uint8_t> bytes) {
    // A broken GIF returns null with giflib's message and is not tried as a JPEG.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "GIF", 3) == 0) return decodeGif(bytes);
    if (SDL_Surface* jpeg = decodeJpeg(bytes)) return jpeg;
    SDL_SetError("not a GIF or a JPEG that libjpeg reads whole");
    return nullptr;
}

#else

SDL_Surface* decodeBuiltIn(std::span<const std::uint8_t> bytes) {
    // The final 1 makes SDL_image close the stream, even on failure.
    return IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
}

#endif

}  // namespace sdl
