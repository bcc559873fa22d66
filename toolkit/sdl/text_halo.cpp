#include "toolkit/sdl/text_halo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sdl {
namespace {

// Relative luminance of an sRGB colour, as the WCAG contrast ratio defines it.
double luminance(SDL_Color c) {
    auto linear = [](Uint8 v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(SDL_Color a, SDL_Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

SDL_Color haloColourFor(SDL_Color text) {
    // A touch off pure black and white, so the rim sits with the dark glass and the warm text.
    constexpr SDL_Color dark{4, 6, 14, 255}, light{255, 244, 236, 255};
    return contrast(text, dark) >= contrast(text, light) ? dark : light;
}

SDL_Surface* withHalo(const SDL_Surface* text, SDL_Color halo, int radius) {
    if (text->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    const int r = radius;
    const int w = text->w + 2 * r, h = text->h + 2 * r;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    auto textAt = [&](int x, int y) -> Uint32 {  // the text's pixel under a pixel of `out`
        x -= r, y -= r;
        if (x < 0 || y < 0 || x >= text->w || y >= text->h) return 0;
        return static_cast<const Uint32*>(text->pixels)[y * (text->pitch / 4) + x];
    };
    auto alphaAt = [&](int x, int y) { return double(textAt(x, y) >> 24) / 255.0; };
    // The halo is a stroke of the radius around the glyphs' edges. A text pixel of coverage a lies
    // about a - 0.5 pixels inside an edge, so a pixel at distance d from it is covered by the
    // stroke as far as r + a - d allows; the nearest text pixels decide.
    struct Tap {
        int dx, dy;
        double distance;
    };
    std::vector<Tap> taps;
    for (int dy = -r - 1; dy <= r + 1; ++dy)
        for (int dx = -r - 1; dx <= r + 1; ++dx)
            if (std::hypot(dx, dy) < r + 1) taps.push_back({dx, dy, std::hypot(dx, dy)});
    for (int y = 0; y < h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            double spread = 0;
            for (const Tap& tap : taps) {
                const double a = alphaAt(x + tap.dx, y + tap.dy);
                if (a > 0) spread = std::max(spread, std::clamp(r + a - tap.distance, 0.0, 1.0));
            }
            const Uint32 t = textAt(x, y);
            const double a = double(t >> 24) / 255.0, outA = a + spread * (1 - a);
            if (outA <= 0) {
                row[x] = 0;
                continue;
            }
            // The text over the halo, in straight (not premultiplied) colour.
            auto channel = [&](int shift, Uint8 haloChannel) {
                const double textChannel = double((t >> shift) & 0xFF);
                return Uint32(std::lround((textChannel * a + haloChannel * spread * (1 - a)) / outA)) << shift;
            };
            row[x] =
                Uint32(std::lround(outA * 255)) << 24 | channel(16, halo.r) | channel(8, halo.g) | channel(0, halo.b);
        }
    }
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

}  // namespace sdl
