// The pointer over the real window: the hand over the buttons, the arrow elsewhere.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/frmMain.h"
#include "toolkit/sdl/app.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xlib.h>
// clang-format on

namespace {

TEST(Pointer, ShowsTheHandOverButtonsAndTheArrowElsewhere) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (each test gets an X server of its own when Xvfb is installed)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::App app(frmMain::ClientWidth, frmMain::ClientHeight);
    frmMain window(app);
    app.start(window);
    // What the server has sent about the window being shown (the pointer entering it, say) is
    // handled first, so that only the motions below move the pointer.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(app.window(), &info) && info.subsystem == SDL_SYSWM_X11);
    XSync(info.info.x11.display, False);
    app.pump();

    const auto cursorAfterMotionTo = [&](const ui::Control& control) {
        const int x = control.left + control.width / 2, y = control.top + control.height / 2;
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(app.window());
        event.motion.x = x * app.scale();
        event.motion.y = y * app.scale();
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        app.pump();
        return std::pair{window.cursorAt(x, y), SDL_GetCursor()};
    };
    const auto [overMute, hand] = cursorAfterMotionTo(window.cmdMute);
    const auto [overBoard, arrow] = cursorAfterMotionTo(window.Row1(0));
    const auto [overStart, handAgain] = cursorAfterMotionTo(window.cmdStartGame);
    ASSERT_EQ(overMute, ui::Cursor::Hand);
    ASSERT_EQ(overBoard, ui::Cursor::Arrow);
    ASSERT_EQ(overStart, ui::Cursor::Hand);
    EXPECT_NE(hand, nullptr);
    EXPECT_NE(hand, SDL_GetDefaultCursor()) << "the hand was never made";
    EXPECT_NE(arrow, hand);
    EXPECT_NE(arrow, nullptr);
    EXPECT_EQ(handAgain, hand);
}

}  // namespace
