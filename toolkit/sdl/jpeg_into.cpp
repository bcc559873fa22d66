#include "toolkit/sdl/jpeg_into.h"

#ifdef NEBULARK_HAVE_LIBJPEG
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstring>
#include <vector>
#endif

namespace sdl {

#ifdef NEBULARK_HAVE_LIBJPEG

namespace {

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decoding call, past libjpeg's own C frames only.
struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1); }
void keepQuiet(j_common_ptr, int) {}

// The colour space in which libjpeg writes pixels of this format byte for byte, or JCS_UNKNOWN.
J_COLOR_SPACE layoutOf(Uint32 format) {
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return JCS_UNKNOWN;
    switch (format) {
        case SDL_PIXELFORMAT_XRGB8888: return JCS_EXT_BGRX;
        case SDL_PIXELFORMAT_ARGB8888: return JCS_EXT_BGRA;
        case SDL_PIXELFORMAT_XBGR8888: return JCS_EXT_RGBX;
        case SDL_PIXELFORMAT_ABGR8888: return JCS_EXT_RGBA;
        case SDL_PIXELFORMAT_RGBX8888: return JCS_EXT_XBGR;
        case SDL_PIXELFORMAT_RGBA8888: return JCS_EXT_ABGR;
        case SDL_PIXELFORMAT_BGRX8888: return JCS_EXT_XRGB;
        case SDL_PIXELFORMAT_BGRA8888: return JCS_EXT_ARGB;
        case SDL_PIXELFORMAT_RGB24: return JCS_EXT_RGB;
        case SDL_PIXELFORMAT_BGR24: return JCS_EXT_BGR;
        default: return JCS_UNKNOWN;
    }
}

// Copies `count` pixels of a decoded row into the target, or sets right a row decoded into it
// (`from` is `to`). libjpeg fills a padding byte with 0xFF; a blit leaves it 0, and so does this,
// so the target holds the same bytes either way.
void copyPixels(const JSAMPLE* from, Uint8* to, int count, const SDL_PixelFormat* format) {
    if (format->BytesPerPixel == 3) {
        if (from != to) std::memcpy(to, from, std::size_t(count) * 3);
        return;
    }
    const Uint32 kept = format->Rmask | format->Gmask | format->Bmask | format->Amask;
    for (int i = 0; i < count; ++i, from += 4, to += 4) {
        Uint32 pixel;
        std::memcpy(&pixel, from, 4);
        pixel &= kept;
        std::memcpy(to, &pixel, 4);
    }
}

// The row is sized for the widest picture a window of the largest scale holds; libjpeg reads the
// width from the frame header, and a wider picture is refused.
constexpr std::size_t kRowBytes = std::size_t(4) * 4096;

// The decoding itself, with nothing in it that a jump out of libjpeg would have to destroy. With no
// target, it first makes one of the picture's size in `newFormat`, for the caller to free, and
// draws all of it.
bool decodeInto(const std::uint8_t* bytes, unsigned long size, SDL_Surface*& target, Uint32 newFormat, int x, int y,
                const SDL_Rect* clip, J_COLOR_SPACE layout, JSAMPLE* row, std::size_t rowSize) {
    jpeg_decompress_struct info;
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jumpBack;
    failure.manager.emit_message = keepQuiet;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = layout;
    jpeg_start_decompress(&info);
    if (std::size_t(info.output_width) * 4 > rowSize) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!target)
        target = SDL_CreateRGBSurfaceWithFormat(0, int(info.output_width), int(info.output_height),
                                                SDL_BITSPERPIXEL(newFormat), newFormat);
    if (!target) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const SDL_Rect placed{x, y, int(info.output_width), int(info.output_height)}, whole{0, 0, target->w, target->h};
    SDL_Rect inside, area;
    if (SDL_IntersectRect(clip ? clip : &whole, &whole, &inside) && SDL_IntersectRect(&placed, &inside, &area)) {
        const int bytesPerPixel = target->format->BytesPerPixel;
        const int last = area.y - y + area.h;  // the rows below are not decoded at all
        // Rows that lie whole in the area are decoded straight into the target: a copy of each row
        // cost a fifth of the decoding.
        const bool wholeRows = area.x == x && area.w == int(info.output_width);
        while (int(info.output_scanline) < last) {
            const int line = int(info.output_scanline);
            if (line < area.y - y) {
                jpeg_read_scanlines(&info, &row, 1);
                continue;
            }
            Uint8* to = static_cast<Uint8*>(target->pixels) + (y + line) * target->pitch + area.x * bytesPerPixel;
            JSAMPROW into = wholeRows ? to : row;
            jpeg_read_scanlines(&info, &into, 1);
            copyPixels(wholeRows ? to : row + (area.x - x) * bytesPerPixel, to, area.w, target->format);
        }
    }
    jpeg_destroy_decompress(&info);  // also ends a decoding stopped early
    return true;
}

}  // namespace

bool jpegDrawnInPlace(std::span<const std::uint8_t> bytes) { return isJpeg(bytes); }

bool canDrawJpegsInPlace(const SDL_Surface* target) {
    return !SDL_MUSTLOCK(target) && layoutOf(target->format->format) != JCS_UNKNOWN;
}

bool drawJpegInPlace(std::span<const std::uint8_t> bytes, SDL_Surface* target, int x, int y, const SDL_Rect& clip) {
    if (!isJpeg(bytes) || !canDrawJpegsInPlace(target)) return false;
    std::vector<JSAMPLE> row(kRowBytes);
    return decodeInto(bytes.data(), static_cast<unsigned long>(bytes.size()), target, 0, x, y, &clip,
                      layoutOf(target->format->format), row.data(), row.size());
}

SDL_Surface* decodeJpeg(std::span<const std::uint8_t> bytes, Uint32 format) {
    const J_COLOR_SPACE layout = layoutOf(format);
    if (!isJpeg(bytes) || layout == JCS_UNKNOWN) return nullptr;
    std::vector<JSAMPLE> row(kRowBytes);
    SDL_Surface* surface = nullptr;
    if (decodeInto(bytes.data(), static_cast<unsigned long>(bytes.size()), surface, format, 0, 0, nullptr, layout,
                   row.data(), row.size()))
        return surface;
    SDL_FreeSurface(surface);
    return nullptr;
}

#else

bool jpegDrawnInPlace(std::span<const std::uint8_t>) { return false; }
bool canDrawJpegsInPlace(const SDL_Surface*) { return false; }
bool drawJpegInPlace(std::span<const std::uint8_t>, SDL_Surface*, int, int, const SDL_Rect&) { return false; }
SDL_Surface* decodeJpeg(std::span<const std::uint8_t>, Uint32) { return nullptr; }

#endif

}  // namespace sdl
