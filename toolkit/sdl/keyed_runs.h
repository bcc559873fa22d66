#pragma once
// A picture with a transparent colour, kept as its solid runs in the target's pixel format: for
// each row the stretches of visible pixels, and nothing of the clear ones. It is made straight
// from the 8-bit decoded picture, with no full-size copy on the way (SDL's own run-length encoding
// needs a full copy in the target's format and a worst-case buffer for the runs at once, which
// for the grids is more than the rest of the first frame holds), and drawn by copying the runs.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sdl {

class KeyedRuns {
public:
    // The runs of an 8-bit picture whose transparent colour is palette index `clear`, in `format`,
    // which has 2, 3 or 4 bytes a pixel. Null for another kind of picture or format.
    static std::unique_ptr<KeyedRuns> from(const SDL_Surface* indexed, Uint32 clear, const SDL_PixelFormat* format);

    // Draws it with its top-left corner at (x, y) on `target`, which has the format it was made
    // for, inside the target's clip rectangle.
    void draw(SDL_Surface* target, int x, int y) const;

private:
    struct Run {
        std::uint16_t x, length;
        std::uint32_t pixels;  // where its pixels start in pixels_, in bytes
    };
    int width_ = 0, height_ = 0, bytesPerPixel_ = 0;
    std::vector<std::uint32_t> rowStarts_;  // each row's first run in runs_, and one past the last
    std::vector<Run> runs_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace sdl
