// What the message text is drawn on. The halo: a stroke of its radius around the glyphs, full where
// a pixel lies within the radius of the text, fading over the next pixel out, and nothing beyond.
// The plate: one rounded rectangle around all the glyphs, its padding and edge in proportion to
// the scale. The text itself shows unchanged over either.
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

// A block of opaque dark red "text" at every scale: the plate reaches 3 px times the scale beyond
// the glyphs (not beyond the text surface, which is wider), its outermost pixel times the scale
// in a darker red, pale within; the corners are rounded off, and nothing lies outside.
TEST(TextPlate, WrapsTheGlyphsWithTheSameProportionsAtEveryScale) {
    const SDL_Color red{192, 0, 0, 255};
    const Uint32 opaqueRed = 0xFFC00000;
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 30 * scale, 14 * scale, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(text, nullptr);
        SDL_FillRect(text, nullptr, 0);
        const SDL_Rect glyphs{8 * scale, 4 * scale, 12 * scale, 6 * scale};
        SDL_FillRect(text, &glyphs, opaqueRed);

        SDL_Surface* out = sdl::withBacking(text, red, scale);
        ASSERT_NE(out, nullptr);
        const int m = sdl::kTextBackingReach * scale;
        ASSERT_EQ(out->w, text->w + 2 * m);
        ASSERT_EQ(out->h, text->h + 2 * m);
        const int left = m + glyphs.x - 3 * scale, right = m + glyphs.x + glyphs.w + 3 * scale;  // past the end
        const int top = m + glyphs.y - 3 * scale, bottom = m + glyphs.y + glyphs.h + 3 * scale;
        const int middle = m + glyphs.y + glyphs.h / 2, centre = m + glyphs.x + glyphs.w / 2;
        auto isRim = [](Uint32 p) { return p == 0xFF900000u; };  // three quarters of the text's red
        auto isPale = [](Uint32 p) {
            return p >> 24 == 0xFF && ((p >> 16) & 0xFF) >= 245 && ((p >> 8) & 0xFF) >= 215 && (p & 0xFF) >= 205;
        };
        for (int x = 0; x < out->w; ++x) {
            const Uint32 p = pixelAt(out, x, middle);
            if (x < left || x >= right)
                EXPECT_EQ(p, 0u) << x;
            else if (x < left + scale || x >= right - scale)
                EXPECT_TRUE(isRim(p)) << x << ": " << std::hex << p;
            else if (x < m + glyphs.x || x >= m + glyphs.x + glyphs.w)
                EXPECT_TRUE(isPale(p)) << x << ": " << std::hex << p;
            else
                EXPECT_EQ(p, opaqueRed) << x;
        }
        for (int y = 0; y < out->h; ++y) {
            const Uint32 p = pixelAt(out, centre, y);
            if (y < top || y >= bottom) {
                EXPECT_EQ(p, 0u) << y;
            } else if (y < top + scale || y >= bottom - scale) {
                EXPECT_TRUE(isRim(p)) << y << ": " << std::hex << p;
            }
        }
        EXPECT_LT(pixelAt(out, left, top) >> 24, 0x80u) << "a square corner";
        EXPECT_LT(pixelAt(out, right - 1, bottom - 1) >> 24, 0x80u) << "a square corner";
        SDL_FreeSurface(out);
        SDL_FreeSurface(text);
    }
}

// Yellow is set off by a dark halo (a plate would make it a sticker), at the halo's radius times
// the scale, in a surface as large as the plate's so that both sit on the label alike.
TEST(TextBacking, LightTextGetsTheDarkHaloWithTheSameReachAsThePlate) {
    const SDL_Color yellow{255, 255, 0, 255};
    for (const int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(text, nullptr);
        SDL_FillRect(text, nullptr, 0);
        const SDL_Rect glyph{9, 4, 2, 2};
        SDL_FillRect(text, &glyph, 0xFFFFFF00);
        SDL_Surface* out = sdl::withBacking(text, yellow, scale);
        ASSERT_NE(out, nullptr);
        const int m = sdl::kTextBackingReach * scale, r = sdl::kTextHaloRadius * scale;
        ASSERT_EQ(out->w, text->w + 2 * m);
        EXPECT_EQ(pixelAt(out, m + glyph.x, m + glyph.y), 0xFFFFFF00u);
        EXPECT_EQ(pixelAt(out, m + glyph.x - r, m + glyph.y), 0xFF04060Eu) << "the halo's dark, its radius out";
        EXPECT_EQ(pixelAt(out, m + glyph.x - r - 1, m + glyph.y) >> 24, 0u) << "nothing beyond the halo";
        SDL_FreeSurface(out);
        SDL_FreeSurface(text);
    }
}

}  // namespace
