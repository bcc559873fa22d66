// The halo around the message text: a stroke of its radius around the glyphs, full where a pixel
// lies within the radius of the text, fading over the next pixel out, and nothing beyond; the text
// itself shows unchanged over it.
#include "toolkit/sdl/text_halo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

Uint32 pixelAt(const SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
}

TEST(TextHalo, ReachesTheRadiusAroundTheTextAndNoFurther) {
    const SDL_Color dark{4, 6, 14, 255};
    const Uint32 opaqueYellow = 0xFFFFFF00;
    for (const int radius : {1, 2, 4}) {
        SCOPED_TRACE(radius);
        // Two opaque text pixels, one in a corner, where the halo reaches past the text's own edges.
        SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 9, 7, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(text, nullptr);
        SDL_FillRect(text, nullptr, 0);
        const SDL_Point glyphs[] = {{0, 0}, {6, 4}};
        for (const SDL_Point& g : glyphs)
            static_cast<Uint32*>(text->pixels)[g.y * (text->pitch / 4) + g.x] = opaqueYellow;

        SDL_Surface* out = sdl::withHalo(text, dark, radius);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->w, 9 + 2 * radius);
        ASSERT_EQ(out->h, 7 + 2 * radius);
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) {
                double nearest = 1e9;
                for (const SDL_Point& g : glyphs)
                    nearest = std::min(nearest, std::hypot(x - g.x - radius, y - g.y - radius));
                const Uint32 p = pixelAt(out, x, y);
                const Uint32 alpha = p >> 24;
                if (nearest == 0)
                    EXPECT_EQ(p, opaqueYellow) << x << "," << y;
                else if (nearest <= radius)
                    EXPECT_EQ(p, 0xFF04060Eu) << x << "," << y;  // the halo's colour, wholly
                else if (nearest < radius + 1)
                    EXPECT_EQ(alpha, Uint32(std::lround((radius + 1 - nearest) * 255))) << x << "," << y;
                else
                    EXPECT_EQ(p, 0u) << x << "," << y;
            }
        SDL_FreeSurface(out);
        SDL_FreeSurface(text);
    }
}

}  // namespace
