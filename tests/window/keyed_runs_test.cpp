// A picture with a transparent colour, drawn from its solid runs, must leave exactly what SDL's
// colour-keyed blit of it leaves: in formats of 2, 3 and 4 bytes a pixel, whole, cut by the clip
// rectangle on any side, and partly off the target.
#include "toolkit/sdl/keyed_runs.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/catalogue.h"

namespace {

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    const std::size_t row = std::size_t(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, row) != 0)
            return false;
    return true;
}

TEST(KeyedRuns, DrawWhatAKeyedBlitDraws) {
    struct Case {
        Uint32 format;
        SDL_Rect clip;  // in a 120 x 100 target
        SDL_Point at;   // where the picture's top-left corner goes
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_XRGB8888, {0, 0, 120, 100}, {30, 20}},
        {SDL_PIXELFORMAT_ARGB8888, {0, 0, 120, 100}, {30, 20}},
        {SDL_PIXELFORMAT_RGB565, {0, 0, 120, 100}, {30, 20}},
        {SDL_PIXELFORMAT_RGB24, {0, 0, 120, 100}, {30, 20}},
        {SDL_PIXELFORMAT_XRGB8888, {41, 27, 17, 13}, {30, 20}},  // inside it, cutting every side
        {SDL_PIXELFORMAT_RGB24, {0, 50, 60, 50}, {30, 20}},      // its lower left part
        {SDL_PIXELFORMAT_XRGB8888, {0, 0, 120, 100}, {-20, 70}}, // off the left and bottom edges
        {SDL_PIXELFORMAT_RGB565, {0, 0, 120, 100}, {95, -25}},   // off the right and top edges
    };
    // A ship sprite and a marker: runs that start and end within rows and at their edges.
    for (const char* name : {"imgfed1_2", "hit_img"}) {
        const auto bytes = media::sharedPicture(name)->encoded;
        SDL_Surface* indexed = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        ASSERT_NE(indexed, nullptr);
        Uint32 clear = 0;
        ASSERT_EQ(SDL_GetColorKey(indexed, &clear), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " in " + SDL_GetPixelFormatName(c.format) + ", clip " +
                         std::to_string(c.clip.x) + "," + std::to_string(c.clip.y) + " at " + std::to_string(c.at.x) +
                         "," + std::to_string(c.at.y));
            SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 0, c.format);
            SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 0, c.format);
            for (SDL_Surface* s : {expected, drawn}) {
                SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 20, 140, 60));
                SDL_SetClipRect(s, &c.clip);
            }
            SDL_Rect place{c.at.x, c.at.y, 0, 0};
            SDL_BlitSurface(indexed, nullptr, expected, &place);
            const auto runs = sdl::KeyedRuns::from(indexed, clear, drawn->format);
            ASSERT_NE(runs, nullptr);
            runs->draw(drawn, c.at.x, c.at.y);
            EXPECT_TRUE(samePixels(expected, drawn));
            SDL_FreeSurface(expected);
            SDL_FreeSurface(drawn);
        }
        SDL_FreeSurface(indexed);
    }
}

TEST(KeyedRuns, AreOnlyMadeFromAnIndexedPictureForAWindowFormat) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 0, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_PixelFormat* oneByte = SDL_AllocFormat(SDL_PIXELFORMAT_RGB332);
    EXPECT_EQ(sdl::KeyedRuns::from(rgb, 0, rgb->format), nullptr);
    EXPECT_EQ(sdl::KeyedRuns::from(indexed, 0, oneByte), nullptr);
    EXPECT_NE(sdl::KeyedRuns::from(indexed, 0, rgb->format), nullptr);
    SDL_FreeFormat(oneByte);
    SDL_FreeSurface(indexed);
    SDL_FreeSurface(rgb);
}

}  // namespace
