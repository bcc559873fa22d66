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

Uint32 textPixel(const SDL_Surface* text, int x, int y) {
    if (x < 0 || y < 0 || x >= text->w || y >= text->h) return 0;
    return static_cast<const Uint32*>(text->pixels)[y * (text->pitch / 4) + x];
}

SDL_Color mixed(SDL_Color a, SDL_Color b, double t) {
    auto channel = [t](Uint8 p, Uint8 q) { return Uint8(std::lround(p + (q - p) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

// A text pixel over a backing of `colour` and coverage `cover`, as one ARGB8888 pixel in straight
// (not premultiplied) colour.
Uint32 over(Uint32 text, SDL_Color colour, double cover) {
    const double a = double(text >> 24) / 255.0;
    const double outA = a + cover * (1 - a);
    if (outA <= 0) return 0;
    auto channel = [&](int shift, Uint8 backing) {
        const double textChannel = double((text >> shift) & 0xFF);
        return Uint32(std::lround((textChannel * a + backing * cover * (1 - a)) / outA)) << shift;
    };
    return Uint32(std::lround(outA * 255)) << 24 | channel(16, colour.r) | channel(8, colour.g) | channel(0, colour.b);
}

}  // namespace

SDL_Color haloColourFor(SDL_Color text) {
    // A touch off pure black and white, so the rim sits with the dark glass and the warm text.
    constexpr SDL_Color dark{4, 6, 14, 255}, light{255, 244, 236, 255};
    return contrast(text, dark) >= contrast(text, light) ? dark : light;
}

SDL_Surface* withHalo(const SDL_Surface* text, SDL_Color halo, int radius, int margin) {
    if (text->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    const int r = radius, m = std::max(margin, radius);
    const int w = text->w + 2 * m, h = text->h + 2 * m;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    auto textAt = [&](int x, int y) { return textPixel(text, x - m, y - m); };  // under a pixel of `out`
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
    for (int y = m; y < h - m; ++y)
        for (int x = m; x < w - m; ++x)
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
            double spread = 0;
            for (std::size_t i = 0; i < taps.size() && spread < taps[i].most; ++i) {
                const double tapped = coverage[at + std::size_t(std::ptrdiff_t(taps[i].offset))];
                if (tapped > 0) spread = std::max(spread, std::clamp(r + tapped - taps[i].distance, 0.0, 1.0));
            }
            row[x] = t >> 24 == 0 && spread == 1 ? haloPixel : over(t, halo, spread);
        }
    }
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

SDL_Surface* onPlate(const SDL_Surface* text, SDL_Color colour, int scale) {
    if (text->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    const int m = kTextBackingReach * scale;
    const int w = text->w + 2 * m, h = text->h + 2 * m;
    // The plate wraps the glyphs' own extent, not the text surface, which holds the font's whole
    // line height.
    int left = text->w, top = text->h, right = -1, bottom = -1;
    for (int y = 0; y < text->h; ++y)
        for (int x = 0; x < text->w; ++x)
            if (textPixel(text, x, y) >> 24)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Its edges, in pixels of `out` (a pixel's centre lies half a pixel in): the glyphs' extent and
    // then the padding, all in proportion to the scale, so it looks the same at every scale.
    const double pad = 3.0 * scale, corner = 2.5 * scale, edge = 1.0 * scale;
    const double x0 = m + left - pad, x1 = m + right + 1 + pad, y0 = m + top - pad, y1 = m + bottom + 1 + pad;
    const double halfW = (x1 - x0) / 2, halfH = (y1 - y0) / 2, cx = x0 + halfW, cy = y0 + halfH;
    // A warm white lit from above, and the edge a darker shade of the text's own colour.
    constexpr SDL_Color topLight{255, 242, 236, 255}, bottomLight{250, 224, 216, 255};
    const SDL_Color rim{Uint8(colour.r * 3 / 4), Uint8(colour.g * 3 / 4), Uint8(colour.b * 3 / 4), 255};
    for (int y = 0; y < h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const double py = y + 0.5;
        const double down = std::clamp((py - y0) / (y1 - y0), 0.0, 1.0);
        const SDL_Color light = mixed(topLight, bottomLight, down);
        for (int x = 0; x < w; ++x) {
            // Signed distance from the plate's outline, negative inside: a rounded rectangle.
            const double qx = std::abs(x + 0.5 - cx) - (halfW - corner), qy = std::abs(py - cy) - (halfH - corner);
            const double d =
                std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - corner;
            const double plate = std::clamp(0.5 - d, 0.0, 1.0);
            const SDL_Color backing = mixed(rim, light, std::clamp(-d - edge + 0.5, 0.0, 1.0));
            row[x] = over(textPixel(text, x - m, y - m), backing, plate);
        }
    }
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

SDL_Surface* withBacking(const SDL_Surface* text, SDL_Color colour, int scale) {
    const SDL_Color halo = haloColourFor(colour);
    if (luminance(halo) > luminance(colour)) return onPlate(text, colour, scale);
    return withHalo(text, halo, kTextHaloRadius * scale, kTextBackingReach * scale);
}

}  // namespace sdl
