// A JPEG drawn straight into a surface must leave exactly the bytes that decoding it with SDL_image
// and blitting it would: in every format a window can have, whole or cut by the clip rectangle,
// and nothing outside its place. Bytes that are no JPEG draw nothing and say so.
#include "toolkit/sdl/jpeg_into.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/catalogue.h"
#include "media/names.h"

namespace {

std::vector<Uint8> pixelsOf(const SDL_Surface* surface) {
    std::vector<Uint8> bytes;
    const int row = surface->w * surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        const auto* from = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        bytes.insert(bytes.end(), from, from + row);
    }
    return bytes;
}

TEST(JpegInPlace, LeavesTheBytesOfADecodeAndBlit) {
    if (!sdl::jpegDrawnInPlace(media::sharedPicture("imgHeader")->encoded))
        GTEST_SKIP() << "this build draws no JPEG in place";
    struct Case {
        Uint32 format;
        SDL_Rect clip;  // in a 420 x 420 target; the picture is drawn at (30, 40)
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_XRGB8888, {0, 0, 420, 420}},     {SDL_PIXELFORMAT_ARGB8888, {0, 0, 420, 420}},
        {SDL_PIXELFORMAT_XBGR8888, {0, 0, 420, 420}},     {SDL_PIXELFORMAT_RGB24, {0, 0, 420, 420}},
        {SDL_PIXELFORMAT_XRGB8888, {55, 61, 100, 37}},    // inside the picture, on no edge of it
        {SDL_PIXELFORMAT_BGR24, {0, 200, 420, 220}},      // its lower part only
        {SDL_PIXELFORMAT_XRGB8888, {-50, -50, 600, 600}}, // reaching past the target
    };
    for (const char* name : {"img_k_back", "img_qxlogo"}) {
        const auto bytes = media::sharedPicture(name)->encoded;
        SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        ASSERT_NE(decoded, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " in " + SDL_GetPixelFormatName(c.format) + ", clip at " +
                         std::to_string(c.clip.x) + "," + std::to_string(c.clip.y));
            SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 420, 420, 0, c.format);
            SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 420, 420, 0, c.format);
            for (SDL_Surface* s : {expected, drawn}) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 9, 99, 199));
            SDL_SetClipRect(expected, &c.clip);
            SDL_Rect at{30, 40, 0, 0};
            SDL_BlitSurface(decoded, nullptr, expected, &at);
            ASSERT_TRUE(sdl::canDrawJpegsInPlace(drawn));
            ASSERT_TRUE(sdl::drawJpegInPlace(bytes, drawn, 30, 40, c.clip));
            EXPECT_TRUE(pixelsOf(expected) == pixelsOf(drawn));
            SDL_FreeSurface(expected);
            SDL_FreeSurface(drawn);
        }
        SDL_FreeSurface(decoded);
    }
}

TEST(JpegInPlace, RefusesWhatItCannotDraw) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 0, SDL_PIXELFORMAT_XRGB8888);
    const SDL_Rect all{0, 0, 64, 64};
    // A JPEG's start and then nothing; a GIF.
    const std::vector<std::uint8_t> cut{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
    EXPECT_FALSE(sdl::drawJpegInPlace(cut, target, 0, 0, all));
    EXPECT_FALSE(sdl::drawJpegInPlace(media::sharedPicture("img_kgrid")->encoded, target, 0, 0, all));
    SDL_FreeSurface(target);
    // A format libjpeg does not write.
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 0, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(sdl::canDrawJpegsInPlace(narrow));
    EXPECT_FALSE(sdl::drawJpegInPlace(media::sharedPicture("img_qxlogo")->encoded, narrow, 0, 0, all));
    SDL_FreeSurface(narrow);
}

}  // namespace
