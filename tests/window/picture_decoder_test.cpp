// The program's own decoding of the built-in pictures gives the surfaces SDL_image gives: the same
// format, palette, colour key and pixels, for every picture at every scale it is drawn at.
#include "toolkit/sdl/picture_decoder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "media/catalogue.h"
#include "media/names.h"
#include "support/built_in_pictures.h"

namespace {

// The null, format and size checks are fatal because the later steps rely on them: the row loop
// reads both surfaces using the reference's width, height and bytes per pixel. A fatal failure
// returns from this helper only, so the caller still frees both surfaces.
void expectSameSurface(SDL_Surface* ours, SDL_Surface* reference) {
    ASSERT_NE(ours, nullptr) << SDL_GetError();
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(SDL_GetPixelFormatName(ours->format->format), SDL_GetPixelFormatName(reference->format->format));
    ASSERT_EQ(ours->w, reference->w);
    ASSERT_EQ(ours->h, reference->h);
    Uint32 ourKey = 0, referenceKey = 0;
    // A surface without a colour key makes the call fail and leaves its variable at 0, so two
    // unkeyed surfaces agree here and on the next line.
    EXPECT_EQ(SDL_GetColorKey(ours, &ourKey), SDL_GetColorKey(reference, &referenceKey));
    EXPECT_EQ(ourKey, referenceKey);
    if (reference->format->palette) {
        ASSERT_NE(ours->format->palette, nullptr);
        ASSERT_EQ(ours->format->palette->ncolors, reference->format->palette->ncolors);
        EXPECT_EQ(std::memcmp(ours->format->palette->colors, reference->format->palette->colors,
                              sizeof(SDL_Color) * std::size_t(reference->format->palette->ncolors)),
                  0);
    }
    // Rows are compared one by one, each surface stepped by its own pitch, because the padding
    // after a row's pixels may differ.
    const std::size_t rowBytes = std::size_t(reference->w) * reference->format->BytesPerPixel;
    for (int y = 0; y < reference->h; ++y)
        ASSERT_EQ(
            std::memcmp(static_cast<const Uint8*>(ours->pixels) + std::size_t(y) * ours->pitch,
                        static_cast<const Uint8*>(reference->pixels) + std::size_t(y) * reference->pitch, rowBytes),
            0)
            << "row " << y;
}

TEST(PictureDecoder, GivesWhatSdlImageGivesForEveryBuiltInPicture) {
    const int compared = forEachBuiltInPicture([](const media::ResourceSpec&, std::span<const std::uint8_t> bytes) {
        SDL_Surface* ours = sdl::decodeBuiltIn(bytes);
        // The 1 makes SDL_image close the stream; the bytes beneath it still belong to the
        // catalogue.
        SDL_Surface* reference = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        expectSameSurface(ours, reference);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(reference);
    });
    // Without a minimum count, a walk that visited no pictures would pass.
    EXPECT_GT(compared, 100);
}

TEST(PictureDecoder, RefusesWhatIsNoWholePicture) {
    const auto gif = media::resource("img_fedgrid");
    // In turn: no bytes, a bare GIF signature, half a real GIF, the first bytes of a JPEG, and a
    // RIFF header naming WAVE sound.
    const std::vector<std::vector<std::uint8_t>> refused{
        {},
        {'G', 'I', 'F', '8', '9', 'a'},
        std::vector<std::uint8_t>(gif.begin(), gif.begin() + std::ptrdiff_t(gif.size() / 2)),  // cut in its pixels
        {0xFF, 0xD8, 0xFF},
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
    };
    for (const auto& bytes : refused) {
        SDL_Surface* surface = sdl::decodeBuiltIn(bytes);
        EXPECT_EQ(surface, nullptr) << bytes.size() << " bytes";
        // Freeing null does nothing, so this matters only when a surface was wrongly returned.
        SDL_FreeSurface(surface);
    }
}

}  // namespace
