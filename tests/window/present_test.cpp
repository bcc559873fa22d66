// What reaches the X server when a frame shows only the places that changed: exactly the window's
// surface, at every scale, through the back end's own X11 presenter and wait (a fast path that went
// inert, leaving SDL's to do the work, fails here). Read back from the server itself, not from the
// surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/frmMain.h"
#include "support/scaled_window.h"
#include "toolkit/sdl/app.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace {

// The first pixel where the window on the server differs from its surface, or "" when none does.
std::string firstDifference(SDL_Window* window, const SDL_Surface* surface) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return "not an X11 window";
    XImage* shown = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(surface->w),
                              unsigned(surface->h), AllPlanes, ZPixmap);
    if (!shown) return "cannot read the window back";
    const SDL_PixelFormat* f = surface->format;
    const Uint32 colour = f->Rmask | f->Gmask | f->Bmask;
    std::string difference;
    for (int y = 0; y < surface->h && difference.empty(); ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 want = row[x] & colour, got = Uint32(XGetPixel(shown, x, y)) & colour;
            if (want == got) continue;
            char text[96];
            std::snprintf(text, sizeof text, "at %d,%d the server shows %06x, the surface %06x", x, y, got, want);
            difference = text;
            break;
        }
    }
    XDestroyImage(shown);
    return difference;
}

using PartialFrames = ScaledWindow;

TEST_P(PartialFrames, LeaveOnScreenExactlyTheWindowsSurface) {
    sdl::App& app = *this->app;
    frmMain& window = *this->window;
    EXPECT_STREQ(app.presenter().name(), "x11");
    EXPECT_STREQ(app.eventWait().name(), "x11");
    ASSERT_EQ(app.surface()->format->BytesPerPixel, 4);
    app.pump();  // the window's first exposure, drawn whole
    EXPECT_EQ(firstDifference(app.window(), app.surface()), "") << "the first frame";
    const auto everyTargetCell = [&](const char* picture) {
        for (auto* row : window.targetRows())
            for (auto& cell : *row) cell->Picture = window.media().picture(picture);
    };

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"each read-out's next frame",
         [&] {
             window.animation1Timer_Timer();
             window.animation2Timer_Timer();
             window.animation3Timer_Timer();
         }},
        {"each read-out's frame after that",
         [&] {
             window.animation1Timer_Timer();
             window.animation2Timer_Timer();
             window.animation3Timer_Timer();
         }},
        {"a read-out's frame shown before",
         [&] { window.AniDisplayed2.Picture = window.media().frame("animation2", 1).Picture; }},
        {"a miss on a target cell", [&] { window.Row3(4).Picture = window.media().picture("miss_img"); }},
        {"a message in place of the logo",
         [&] {
             window.lblMessage.Caption = "YOUR FRIGATE WAS DESTROYED!";
             window.lblMessage.Visible = true;
             window.img_qxlogo.Visible = false;
         }},
        {"the result picture", [&] { window.img_messagearea.Picture = window.media().picture("img_lose"); }},
        {"a hit on every target cell", [&] { everyTargetCell("hit_img"); }},
        {"a miss on every target cell, over the hits", [&] { everyTargetCell("miss_img"); }},
        {"a board's backdrop", [&] { window.Image2.Picture = window.img_k_back.Picture; }},
    };
    for (const auto& [name, change] : changes) {
        change();
        window.needsRedraw = true;
        app.pump();
        EXPECT_FALSE(window.needsRedraw) << name;
        EXPECT_EQ(firstDifference(app.window(), app.surface()), "") << name;
    }
    // Every frame went by the X11 presenter's own path, none handed to SDL's.
    EXPECT_STREQ(app.presenter().name(), "x11");
}

// A window uncovered again gets its surface sent whole, with what changed meanwhile: whatever the
// server had lost (here painted over on the server's side) is back.
TEST_P(PartialFrames, AnExposureShowsTheSurfaceAgainUpToDate) {
    sdl::App& app = *this->app;
    frmMain& window = *this->window;
    app.pump();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(app.window(), &info) && info.subsystem == SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const int screen = DefaultScreen(display);
    XSetForeground(display, DefaultGC(display, screen), WhitePixel(display, screen));
    XFillRectangle(display, info.info.x11.window, DefaultGC(display, screen), 0, 0, unsigned(app.surface()->w),
                   unsigned(app.surface()->h));
    XSync(display, False);
    ASSERT_NE(firstDifference(app.window(), app.surface()), "") << "the server's copy is painted over";

    window.Row3(4).Picture = window.media().picture("miss_img");
    window.needsRedraw = true;
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(app.window());
    SDL_PushEvent(&exposed);
    app.pump();
    EXPECT_FALSE(window.needsRedraw);
    EXPECT_EQ(firstDifference(app.window(), app.surface()), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, PartialFrames, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

}  // namespace
