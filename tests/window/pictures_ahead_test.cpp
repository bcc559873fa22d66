// The pictures made ready on a second thread while the painter draws a whole frame: each handed
// over once, the same as the painter makes it itself; one not begun yet is left to the one who asks.
#include "toolkit/sdl/pictures_ahead.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/frmMain.h"
#include "media/catalogue.h"
#include "support/recording_services.h"
#include "toolkit/sdl/jpeg_into.h"

namespace {

TEST(PicturesAhead, HandsOverEachPictureOnceAsThePainterMakesIt) {
    // A keyed GIF (held as runs), an opaque GIF (as decoded) and a JPEG (in the target's format).
    std::vector<sdl::PicturesAhead::Job> jobs;
    for (const char* name : {"img_fedgrid", "imgfed1_1", "animation2_0", "img_messagearea", "Image2", "img_kgrid"})
        jobs.push_back({media::sharedPicture(name)});
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 762 * 2, 585 * 2, 32, SDL_PIXELFORMAT_XRGB8888);
    const SDL_PixelFormat* format = target->format;
    {
        sdl::PicturesAhead ahead(jobs, 2, target);
        for (const auto& job : jobs) {
            const ui::Bitmap* picture = job.picture.get();
            SCOPED_TRACE(std::string(picture->name));
            sdl::HeldPicture made = ahead.take(*picture);
            EXPECT_FALSE(ahead.take(*picture)) << "handed over twice";
            if (!made) continue;  // not begun yet when asked for: left to the asker
            const sdl::HeldPicture own = sdl::holdPicture(*picture, 2, format);
            ASSERT_EQ(bool(made.runs), bool(own.runs));
            if (own.surface) {
                ASSERT_NE(made.surface, nullptr);
                EXPECT_EQ(made.surface->w, picture->width * 2);
                EXPECT_EQ(made.surface->format->format, own.surface->format->format);
                EXPECT_EQ(std::memcmp(made.surface->pixels, own.surface->pixels,
                                      std::size_t(own.surface->pitch) * std::size_t(own.surface->h)),
                          0);
            }
        }
        EXPECT_FALSE(ahead.take(*media::sharedPicture("miss_img"))) << "not one of the pictures";
        EXPECT_FALSE(ahead.drawn(*media::sharedPicture("Image2"))) << "made ready, not drawn in place";
    }
    // Let go at once, as a frame drawn before the thread has done much: it stops after its job.
    for (int i = 0; i < 20; ++i) sdl::PicturesAhead ahead(jobs, 2, target);
    SDL_FreeSurface(target);
}

// Whichever pictures the thread makes or draws and the painter makes or draws itself, the whole
// frame is the same, and the thread draws some of its JPEGs in place.
TEST(PicturesAhead, AWholeFrameDrawnWithThemIsTheSame) {
    RecordingServices services;
    frmMain window(services);
    window.load();
    for (int scale = 1; scale <= 3; ++scale) {
        SCOPED_TRACE(scale);
        SDL_Surface* helped = SDL_CreateRGBSurfaceWithFormat(0, 762 * scale, 585 * scale, 32, SDL_PIXELFORMAT_XRGB8888);
        SDL_Surface* alone = SDL_CreateRGBSurfaceWithFormat(0, 762 * scale, 585 * scale, 32, SDL_PIXELFORMAT_XRGB8888);
        {
            sdl::Painter painter(alone, media::resource("label_font"), scale);
            painter.paint(window);
        }
        for (int round = 0; round < 3; ++round) {
            sdl::Painter painter(helped, media::resource("label_font"), scale);
            const auto jobs = sdl::PicturesAhead::jobsFor(window, painter, scale);
            if (sdl::jpegDrawnInPlace(window.imgHeader.Picture->encoded)) {
                EXPECT_TRUE(std::any_of(jobs.begin(), jobs.end(), [](const auto& job) { return job.inPlace; }));
            }
            SDL_FillRect(helped, nullptr, SDL_MapRGB(helped->format, 255, 0, 255));  // nothing left of the last
            sdl::PicturesAhead ahead(jobs, scale, helped);
            painter.takeFrom(&ahead);
            painter.paint(window);
            painter.takeFrom(nullptr);
            ASSERT_EQ(std::memcmp(helped->pixels, alone->pixels, std::size_t(alone->pitch) * std::size_t(alone->h)), 0);
        }
        SDL_FreeSurface(helped);
        SDL_FreeSurface(alone);
    }
}

}  // namespace
