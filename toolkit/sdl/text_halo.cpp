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

// For each place of a grid of coverage, whether any place within `reach` each way has some.
std::vector<bool> textWithin(const std::vector<double>& coverage, int stride, int reach) {
    const int rows = int(coverage.size()) / stride;
    std::vector<bool> across(coverage.size()), within(coverage.size());
    for (int y = 0; y < rows; ++y) {
        int last = -reach - 1;  // the last column with coverage, in this row
        for (int x = 0; x < stride + reach; ++x) {
            if (x < stride && coverage[std::size_t(y * stride + x)] > 0) last = x;
            if (x >= reach) across[std::size_t(y * stride + x - reach)] = x - last <= 2 * reach;
        }
    }
    for (int x = 0; x < stride; ++x) {
        int last = -reach - 1;
        for (int y = 0; y < rows + reach; ++y) {
            if (y < rows && across[std::size_t(y * stride + x)]) last = y;
            if (y >= reach) within[std::size_t((y - reach) * stride + x)] = y - last <= 2 * reach;
        }
    }
    return within;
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
    // The halo is a stroke of the radius around the glyphs' edges. A text pixel of coverage a lies
    // about a - 0.5 pixels inside an edge, so a pixel at distance d from it is covered by the
    // stroke as far as r + a - d allows; the nearest text pixels decide.
    struct Tap {
        int offset;  // in `coverage`
        double distance;
        double most;  // the most this tap, and any farther one, can add to the stroke
    };
    // The text's coverage under each pixel of `out`, with a margin of r on every side: taps at
    // whole pixels closer than r + 1 lie at most r away each way, so none looks outside it. And
    // for each pixel, whether any text lies that near at all: most of a label is clear of its
    // glyphs by more than that.
    const int stride = w + 2 * r;
    std::vector<double> coverage(std::size_t(stride) * std::size_t(h + 2 * r), 0.0);
    for (int y = r; y < h - r; ++y)
        for (int x = r; x < w - r; ++x)
            coverage[std::size_t((y + r) * stride + x + r)] = double(textAt(x, y) >> 24) / 255.0;
    std::vector<Tap> taps;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (const double d = std::hypot(dx, dy); d < r + 1)
                taps.push_back({dy * stride + dx, d, std::min(1.0, r + 1 - d)});
    // Nearest first: the stroke is the most any tap gives, which is found sooner there.
    std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.distance < b.distance; });
    std::vector<bool> near = textWithin(coverage, stride, r);
    const Uint32 haloPixel = 0xFFu << 24 | Uint32(halo.r) << 16 | Uint32(halo.g) << 8 | halo.b;
    for (int y = 0; y < h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            const std::size_t at = std::size_t((y + r) * stride + x + r);
            if (!near[at]) {
                row[x] = 0;
                continue;
            }
            const Uint32 t = textAt(x, y);
            if (t >> 24 == 0xFF) {  // wholly covered text hides the halo
                row[x] = t;
                continue;
            }
            const double a = double(t >> 24) / 255.0;
            double spread = 0;
            for (std::size_t i = 0; i < taps.size() && spread < taps[i].most; ++i) {
                const double tapped = coverage[at + std::size_t(std::ptrdiff_t(taps[i].offset))];
                if (tapped > 0) spread = std::max(spread, std::clamp(r + tapped - taps[i].distance, 0.0, 1.0));
            }
            if (a == 0 && spread == 1) {  // the halo alone, wholly
                row[x] = haloPixel;
                continue;
            }
            const double outA = a + spread * (1 - a);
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
