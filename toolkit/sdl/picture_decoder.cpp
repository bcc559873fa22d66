#include "toolkit/sdl/picture_decoder.h"

#ifdef NEBULARK_HAVE_LIBJPEG
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "toolkit/sdl/jpeg_into.h"
#else
#include <SDL_image.h>
#endif

namespace sdl {

#ifdef NEBULARK_HAVE_LIBJPEG

namespace {

// The bytes of a GIF in order, and the sub-blocks (a length byte, then that many bytes, until a
// length of 0) that its extensions and its pixels come in.
class GifBytes {
public:
    explicit GifBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool has(std::size_t count) const { return bytes_.size() - at_ >= count; }
    std::uint8_t byte() { return bytes_[at_++]; }
    int word() {
        const int low = bytes_[at_], high = bytes_[at_ + 1];
        at_ += 2;
        return low | high << 8;
    }
    std::span<const std::uint8_t> take(std::size_t count) {
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    // Past the sub-blocks that start here; false when the bytes end first.
    bool skipSubBlocks() {
        while (has(1)) {
            const std::size_t length = byte();
            if (length == 0) return true;
            if (!has(length)) return false;
            at_ += length;
        }
        return false;
    }
    // The next byte of the sub-blocks that start at the current place, or -1 after their end.
    int subBlockByte() {
        if (left_ == 0) {
            if (!has(1) || (left_ = byte()) == 0 || !has(left_)) return -1;
        }
        --left_;
        return byte();
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::size_t left_ = 0;  // of the current sub-block
};

// Decodes `count` pixels of LZW-coded data into `out`; false when the data ends first or holds a
// code that cannot be. Every string the dictionary holds is one already written to `out`: the
// string of the code before, and the first pixel after it. So an entry is that place and length,
// and a code's pixels are copied from there, not followed back pixel by pixel.
bool decodeLzw(GifBytes& in, int minimumCodeSize, std::uint8_t* out, std::size_t count) {
    if (minimumCodeSize < 2 || minimumCodeSize > 8) return false;
    constexpr int kCodes = 4096;
    const int clear = 1 << minimumCodeSize, end = clear + 1;
    std::array<std::uint32_t, kCodes> start;
    std::array<std::uint32_t, kCodes> length;
    int width = minimumCodeSize + 1, next = clear + 2;
    bool afterClear = true;
    std::size_t at = 0, previousStart = 0, previousLength = 0;
    std::uint32_t bits = 0;
    int held = 0;
    while (at < count) {
        while (held < width) {
            const int byte = in.subBlockByte();
            if (byte < 0) return false;
            bits |= std::uint32_t(byte) << held;
            held += 8;
        }
        const int code = int(bits & ((1u << width) - 1));
        bits >>= width;
        held -= width;
        if (code == clear) {
            width = minimumCodeSize + 1;
            next = clear + 2;
            afterClear = true;
            continue;
        }
        if (code == end) return false;  // before the last pixel
        const std::size_t here = at;
        std::size_t written;
        if (afterClear) {
            if (code > clear) return false;
            out[at++] = std::uint8_t(code);
            written = 1;
            afterClear = false;
        } else {
            if (code > next) return false;
            if (code < clear) {
                out[at++] = std::uint8_t(code);
                written = 1;
            } else if (code < next) {
                written = std::min<std::size_t>(length[std::size_t(code)], count - at);
                std::memcpy(out + at, out + start[std::size_t(code)], written);
                at += written;
            } else {
                // The code being defined: the string before, then its own first pixel.
                written = std::min(previousLength + 1, count - at);
                std::memcpy(out + at, out + previousStart, std::min(previousLength, written));
                if (written > previousLength) out[at + previousLength] = out[previousStart];
                at += written;
            }
            if (next < kCodes) {
                start[std::size_t(next)] = std::uint32_t(previousStart);
                length[std::size_t(next)] = std::uint32_t(previousLength + 1);
                ++next;
                if (next == 1 << width && width < 12) ++width;
            }
        }
        previousStart = here;
        previousLength = written;
    }
    return true;
}

// A GIF's first image on its logical screen, whose other pixels take the transparent colour (or
// the background's where there is none).
SDL_Surface* decodeGif(std::span<const std::uint8_t> bytes) {
    GifBytes in(bytes);
    const auto fail = [](const char* why) -> SDL_Surface* {
        SDL_SetError("%s", why);
        return nullptr;
    };
    if (!in.has(13)) return fail("a GIF cut short");
    in.take(6);  // GIF87a or GIF89a
    const int screenWidth = in.word(), screenHeight = in.word();
    const std::uint8_t screenFlags = in.byte(), background = in.byte();
    in.byte();  // the pixels' aspect
    std::span<const std::uint8_t> colours;
    const auto colourTable = [&](std::uint8_t flags) {
        const std::size_t size = std::size_t(3) << ((flags & 7) + 1);
        if (!in.has(size)) return false;
        colours = in.take(size);
        return true;
    };
    if ((screenFlags & 0x80) && !colourTable(screenFlags)) return fail("a GIF cut short");
    int transparent = -1;
    for (;;) {
        if (!in.has(2)) return fail("a GIF without an image");
        const std::uint8_t introducer = in.byte();
        if (introducer == 0x2C) break;
        if (introducer != 0x21) return fail("a GIF with a block of no known kind");
        // An extension: the last graphic control extension before the image says whether it has a
        // transparent colour.
        if (in.byte() == 0xF9 && in.has(5)) {
            const auto control = in.take(5);
            if (control[0] >= 4) transparent = (control[1] & 1) ? control[4] : -1;
            if (control[0] != 4) return fail("a GIF with a control block of an unknown size");
        }
        if (!in.skipSubBlocks()) return fail("a GIF cut short");
    }
    if (!in.has(10)) return fail("a GIF cut short");
    const int left = in.word(), top = in.word(), width = in.word(), height = in.word();
    const std::uint8_t imageFlags = in.byte();
    if ((imageFlags & 0x80) && !colourTable(imageFlags)) return fail("a GIF cut short");
    if (imageFlags & 0x40) return fail("an interlaced GIF, which the program does not make");
    if (colours.empty()) return fail("a GIF without its colours");
    if (!in.has(1)) return fail("a GIF cut short");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface) return nullptr;
    SDL_Color palette[256];
    const int colourCount = int(colours.size() / 3);
    for (int i = 0; i < colourCount; ++i) palette[i] = {colours[3 * i], colours[3 * i + 1], colours[3 * i + 2], 255};
    SDL_SetPaletteColors(surface->format->palette, palette, 0, colourCount);
    if (transparent >= 0) SDL_SetColorKey(surface, SDL_TRUE, Uint32(transparent));
    auto* screen = static_cast<Uint8*>(surface->pixels);
    const int minimumCodeSize = in.byte();
    // An image that fills the screen, as the program's own do, is decoded straight into it.
    if (left == 0 && top == 0 && width == screenWidth && height == screenHeight && surface->pitch == width) {
        if (decodeLzw(in, minimumCodeSize, screen, std::size_t(width) * std::size_t(height))) return surface;
        SDL_FreeSurface(surface);
        return fail("a GIF cut in its pixels");
    }
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height));
    if (!decodeLzw(in, minimumCodeSize, pixels.data(), pixels.size())) {
        SDL_FreeSurface(surface);
        return fail("a GIF cut in its pixels");
    }
    std::memset(screen, transparent >= 0 ? transparent : background,
                std::size_t(surface->pitch) * std::size_t(surface->h));
    // The part of the image inside the screen, row by row.
    const int from = std::max(left, 0), to = std::min(left + width, screenWidth);
    for (int row = 0; row < height && to > from; ++row) {
        const int y = top + row;
        if (y < 0 || y >= screenHeight) continue;
        std::memcpy(screen + std::size_t(y) * std::size_t(surface->pitch) + from,
                    pixels.data() + std::size_t(row) * std::size_t(width) + (from - left), std::size_t(to - from));
    }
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
