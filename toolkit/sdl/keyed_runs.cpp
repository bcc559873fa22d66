/*
 * Turns an 8-bit picture into a compact list of opaque stretches and copies those stretches onto a
 * surface. Building walks the pixels twice, first to count and then to fill, with each palette
 * colour converted once beforehand. Drawing finds a row's runs through the row index, trims them
 * to the clip and copies bytes without converting or testing any pixel.
 */
#include "toolkit/sdl/keyed_runs.h"

#include <algorithm>
#include <cstring>

namespace sdl {

std::unique_ptr<KeyedRuns> KeyedRuns::from(const SDL_Surface* indexed, Uint32 clear, const SDL_PixelFormat* format) {
    const SDL_Palette* palette = indexed->format->palette;
    const int bytes = format->BytesPerPixel;
    // A run keeps its x and length in 16 bits, so a wider picture is refused; at 65535 pixels both
    // still fit.
    if (indexed->format->BitsPerPixel != 8 || !palette || bytes < 2 || bytes > 4 || indexed->w > 0xFFFF) return {};
    // Each colour as the target stores it: in its byte order, 2, 3 or 4 bytes of it.
    std::uint8_t stored[256][4] = {};
    for (int i = 0; i < palette->ncolors; ++i) {
        Uint32 value = SDL_MapRGB(format, palette->colors[i].r, palette->colors[i].g, palette->colors[i].b);
        if (bytes == 2) {
            const Uint16 narrow = Uint16(value);
            std::memcpy(stored[i], &narrow, 2);
        } else {
            // 3 bytes in the order SDL uses for 24-bit pixels on this machine.
            if (bytes == 3 && SDL_BYTEORDER == SDL_BIG_ENDIAN) value <<= 8;
            std::memcpy(stored[i], &value, 4);
        }
    }
    auto runs = std::make_unique<KeyedRuns>();
    runs->width_ = indexed->w;
    runs->height_ = indexed->h;
    runs->bytesPerPixel_ = bytes;
    // Counted first, so that each list is allocated once at its size.
    std::size_t runCount = 0, solid = 0;
    for (int y = 0; y < indexed->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(indexed->pixels) + y * indexed->pitch;
        for (int x = 0; x < indexed->w; ++x) {
            if (row[x] == clear) continue;
            ++solid;
            // A run begins where a visible pixel has no visible one on its left: with clear 0, the
            // row 0 5 5 0 7 counts 3 solid pixels and 2 runs.
            if (x == 0 || row[x - 1] == clear) ++runCount;
        }
    }
    runs->rowStarts_.reserve(std::size_t(indexed->h) + 1);
    runs->runs_.reserve(runCount);
    runs->pixels_.resize(solid * std::size_t(bytes));
    std::uint8_t* to = runs->pixels_.data();
    for (int y = 0; y < indexed->h; ++y) {
        // Pushed even for a row with nothing visible, whose start then equals the next row's and
        // gives an empty range.
        runs->rowStarts_.push_back(std::uint32_t(runs->runs_.size()));
        const Uint8* row = static_cast<const Uint8*>(indexed->pixels) + y * indexed->pitch;
        for (int x = 0; x < indexed->w;) {
            if (row[x] == clear) {
                ++x;
                continue;
            }
            Run run{std::uint16_t(x), 0, std::uint32_t(to - runs->pixels_.data())};
            for (; x < indexed->w && row[x] != clear; ++x, to += bytes)
                std::memcpy(to, stored[row[x]], std::size_t(bytes));
            run.length = std::uint16_t(x - run.x);
            runs->runs_.push_back(run);
        }
    }
    // Closes the last row, since drawing reads the entry after a row's own to find its end.
    runs->rowStarts_.push_back(std::uint32_t(runs->runs_.size()));
    return runs;
}

void KeyedRuns::draw(SDL_Surface* target, int x, int y) const {
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    SDL_Rect clip;
    SDL_GetClipRect(target, &clip);
    const int top = std::max(y, clip.y), bottom = std::min(y + height_, clip.y + clip.h);
    const int left = clip.x, right = clip.x + clip.w;
    for (int row = top; row < bottom; ++row) {
        Uint8* line = static_cast<Uint8*>(target->pixels) + row * target->pitch;
        const std::uint32_t end = rowStarts_[std::size_t(row - y) + 1];
        for (std::uint32_t i = rowStarts_[std::size_t(row - y)]; i < end; ++i) {
            const Run& run = runs_[i];
            // Both ends are in target pixels. With x 10, a run at 4 of length 6 and the clip's
            // left at 16, from is 16 and to is 20: the copy skips 2 stored pixels and takes 4.
            const int from = std::max(x + run.x, left), to = std::min(x + run.x + run.length, right);
            if (from >= to) continue;
            std::memcpy(line + from * bytesPerPixel_,
                        pixels_.data() + run.pixels + std::size_t(from - x - run.x) * std::size_t(bytesPerPixel_),
                        std::size_t(to - from) * std::size_t(bytesPerPixel_));
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace sdl
