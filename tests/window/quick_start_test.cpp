// The pictures decoded ahead while SDL starts: handed over only at the scale they were decoded at,
// each once, whatever was asked before; one not begun yet is left to the one who asks, and so is
// a JPEG that the painter draws straight into the window.
#include "toolkit/sdl/quick_start.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/sdl/jpeg_into.h"

#include "media/catalogue.h"

namespace {

TEST(QuickStart, HandsOverEachPictureOnceAtTheGuessedScaleOnly) {
    const std::vector<ui::PictureRef> pictures = media::windowPictures();
    ASSERT_FALSE(pictures.empty());
    const auto decodedAhead = [](const ui::PictureRef& picture) {
        return !picture->encodedAt(2).empty() && !sdl::jpegDrawnInPlace(picture->encodedAt(2));
    };
    const auto first = std::find_if(pictures.begin(), pictures.end(), decodedAhead);
    ASSERT_NE(first, pictures.end());
    sdl::QuickStart start(pictures, [] { return 2; });
    // A picture asked for at another scale than the guess is not handed over, and that must not
    // stop the others being handed over.
    EXPECT_EQ(sdl::QuickStart::takeDecoded(*pictures.front(), 1), nullptr);
    for (const ui::PictureRef& picture : pictures) {
        SCOPED_TRACE(std::string(picture->name));
        SDL_Surface* decoded = sdl::QuickStart::takeDecoded(*picture, 2);
        // Carried at 1x only, the painter enlarges it itself; a JPEG it draws in place.
        if (!decodedAhead(picture)) {
            EXPECT_EQ(decoded, nullptr);
            continue;
        }
        // The thread begins the first as soon as it knows the scale, so that one is always handed
        // over; a later one may not be begun yet when asked for, and is then left to the asker.
        if (picture == *first)
            ASSERT_NE(decoded, nullptr);
        else if (!decoded)
            continue;
        EXPECT_EQ(decoded->w, picture->width * 2);
        EXPECT_EQ(decoded->h, picture->height * 2);
        SDL_FreeSurface(decoded);
        EXPECT_EQ(sdl::QuickStart::takeDecoded(*picture, 2), nullptr);
    }
}

}  // namespace
