// What the painter reads from a picture's header before decoding it must be what the decoded
// picture shows: a picture taken wrongly for opaque would hide what lies under it.
#include "toolkit/sdl/picture_header.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "media/catalogue.h"
#include "media/names.h"
#include "support/built_in_pictures.h"

namespace {

TEST(PictureHeader, TellsWhatEveryBuiltInPictureShowsWhenDecoded) {
    const int told = forEachBuiltInPicture([](const media::ResourceSpec& spec, std::span<const std::uint8_t> bytes) {
        const auto opaque = sdl::opaqueFromHeader(bytes);
        ASSERT_TRUE(opaque.has_value());
        SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(*opaque, !SDL_HasColorKey(decoded) && !decoded->format->Amask);
        EXPECT_EQ(*opaque, !spec.transparent);
        SDL_FreeSurface(decoded);
    });
    EXPECT_GT(told, 0);
}

TEST(PictureHeader, LeavesWhatItCannotReadToTheDecoder) {
    const std::vector<std::vector<std::uint8_t>> unreadable{
        {},
        {'G', 'I', 'F', '8', '9', 'a'},                                                  // cut short
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0},                 // in its colour table
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x21, 0xF9, 4, 1, 0, 0, 0},  // no image
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B},                       // no image
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},
    };
    for (const auto& bytes : unreadable) EXPECT_FALSE(sdl::opaqueFromHeader(bytes).has_value());
    const std::vector<std::uint8_t> keyed{'G',  'I',  'F', '8',  '9',  'a', 1,   0,   1,   0,
                                          0,    0,    0,   0x21, 0xFE, 2,   'h', 'i', 0,  // a comment first
                                          0x21, 0xF9, 4,   1,    0,    0,   0,   0,   0x2C};
    EXPECT_EQ(sdl::opaqueFromHeader(keyed), false);
}

}  // namespace
